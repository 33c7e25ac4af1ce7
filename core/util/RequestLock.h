// The global request lock as the code below the service sees it: a drawing lets it go once its
// graphic is prepared, and whatever must stay serialised meanwhile takes it again briefly. The
// service binds the lock its request holds to the request's thread; without a binding (in-process
// callers, tests, benchmarks) the scopes do nothing.
#pragma once

namespace varnik {

class IRequestLock {
 public:
  virtual ~IRequestLock() = default;
  virtual void Unlock() = 0;
  virtual void Relock() = 0;
  virtual bool Held() const = 0;
};

// Binds ALock (null: none) to the calling thread for the scope; scopes nest.
class TRequestLockBinding {
 public:
  explicit TRequestLockBinding(IRequestLock* ALock);
  ~TRequestLockBinding();
  TRequestLockBinding(const TRequestLockBinding&) = delete;
  TRequestLockBinding& operator=(const TRequestLockBinding&) = delete;

 private:
  IRequestLock* FPrevious;
};

// Lets the thread's request lock go for the scope and takes it again at its end; nothing when
// none is bound or it is let go already.
class TRequestLockReleased {
 public:
  TRequestLockReleased();
  ~TRequestLockReleased();
  TRequestLockReleased(const TRequestLockReleased&) = delete;
  TRequestLockReleased& operator=(const TRequestLockReleased&) = delete;

 private:
  IRequestLock* FReleased = nullptr;
};

// Takes the thread's request lock for the scope when it was let go (a shared cache written, a
// statement on a shared connection); nothing when it is held or none is bound.
class TRequestLockTaken {
 public:
  TRequestLockTaken();
  ~TRequestLockTaken();
  TRequestLockTaken(const TRequestLockTaken&) = delete;
  TRequestLockTaken& operator=(const TRequestLockTaken&) = delete;

 private:
  IRequestLock* FTaken = nullptr;
};

// Lets the thread's request lock go for the rest of the request: what follows reads only what
// the request owns, or takes the lock briefly. Nothing when none is bound or it is let go already.
void LetRequestLockGo();

// Whether the calling thread runs a request that has let its lock go: it may then read only
// what it owns or what is safe for concurrent readers.
bool RequestLockReleased();

}  // namespace varnik
