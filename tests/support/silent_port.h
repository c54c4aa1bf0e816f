#pragma once
// A port on 127.0.0.1 that never answers a connection attempt: a listener
// whose queue of finished connections is full and never accepted, so the
// kernel drops every further SYN and the caller waits as it would for a
// server behind a dead route.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace test_support {

class SilentLoopbackPort {
 public:
  SilentLoopbackPort() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, as_sockaddr(address), sizeof address) != 0 ||
        ::listen(listener_, 0) != 0 ||
        ::getsockname(listener_, as_sockaddr(address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
    // A backlog of 0 still takes one finished connection; two fillers make
    // sure the queue is full whatever the kernel rounds the backlog to.
    for (int i = 0; i < 2; ++i) fill_queue();
  }
  ~SilentLoopbackPort() {
    for (int fd : fillers_) ::close(fd);
    if (listener_ >= 0) ::close(listener_);
  }
  SilentLoopbackPort(const SilentLoopbackPort&) = delete;
  SilentLoopbackPort& operator=(const SilentLoopbackPort&) = delete;

  int port() const { return port_; }

 private:
  static sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<unsigned short>(port));
    return address;
  }
  static sockaddr* as_sockaddr(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }

  void fill_queue() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    sockaddr_in address = loopback(port_);
    ::connect(fd, as_sockaddr(address), sizeof address);  // completes or hangs; either fills
    fillers_.push_back(fd);
    ::usleep(50 * 1000);  // lets the handshake finish before the next one
  }

  int listener_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

}  // namespace test_support
