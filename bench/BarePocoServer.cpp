// The yardstick of the HTTP benchmark: a bare HTTP server on the same library as the service,
// answering one fixed page on every path. Usage: BarePocoServer <port>; runs until SIGTERM/SIGINT.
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
#include <iostream>
#include <string>

namespace {

const std::string kPage = "<html><body><h1>Varnik Server</h1></body></html>";

class TFixedPage : public Poco::Net::HTTPRequestHandler {
 public:
  void handleRequest(Poco::Net::HTTPServerRequest& /*request*/, Poco::Net::HTTPServerResponse& response) override {
    response.setContentType("text/html");
    response.setContentLength(static_cast<std::streamsize>(kPage.size()));
    response.send() << kPage;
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
  if (argc != 2) {
    std::cerr << "usage: BarePocoServer <port>\n";
    return 2;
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
