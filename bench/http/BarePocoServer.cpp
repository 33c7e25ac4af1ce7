// The yardstick of the HTTP benchmark: a bare HTTP server on the same library as the service,
// answering one fixed page on every path, or the bytes of a file with a content type (an answer
// of the service's own size). Usage: BarePocoServer <port> [<body file> <content type>]; runs
// until SIGTERM/SIGINT.
#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPServer.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/ThreadPool.h>

#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

std::string GPage = "<html><body><h1>Varnik Server</h1></body></html>";
std::string GContentType = "text/html";

class TFixedPage : public Poco::Net::HTTPRequestHandler {
 public:
  void handleRequest(Poco::Net::HTTPServerRequest& /*request*/, Poco::Net::HTTPServerResponse& response) override {
    response.setContentType(GContentType);
    response.setContentLength(static_cast<std::streamsize>(GPage.size()));
    response.send().write(GPage.data(), static_cast<std::streamsize>(GPage.size()));
  }
};

class TFactory : public Poco::Net::HTTPRequestHandlerFactory {
 public:
  Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest& /*request*/) override {
    return new TFixedPage;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::cerr << "usage: BarePocoServer <port> [<body file> <content type>]\n";
    return 2;
  }
  if (argc == 4) {
    std::ifstream body(argv[2], std::ios::binary);
    if (!body) {
      std::cerr << "cannot read " << argv[2] << "\n";
      return 2;
    }
    GPage.assign(std::istreambuf_iterator<char>(body), std::istreambuf_iterator<char>());
    GContentType = argv[3];
  }
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  // The same pool and queue sizes as the service's adapter, so the comparison is fair.
  Poco::ThreadPool pool(4, 256, 60);
  auto* params = new Poco::Net::HTTPServerParams;
  params->setMaxThreads(256);
  params->setMaxQueued(1024);
  params->setKeepAlive(true);
  Poco::Net::ServerSocket socket(Poco::Net::SocketAddress("127.0.0.1", static_cast<Poco::UInt16>(std::atoi(argv[1]))));
  Poco::Net::HTTPServer server(new TFactory, pool, socket, params);
  server.start();
  int signal = 0;
  sigwait(&stop, &signal);
  server.stop();
  return 0;
}
