#pragma once
// What keeps a component library loaded: its live objects and the locks
// hosts hold on its class factory (DllCanUnloadNow answers from these).

#include <atomic>

namespace platform::com {

class ModuleCount {
 public:
  void object_created() { ++objects_; }
  void object_destroyed() { --objects_; }
  void lock() { ++locks_; }
  void unlock() { --locks_; }
  bool can_unload() const { return objects_.load() == 0 && locks_.load() == 0; }
  int objects() const { return objects_.load(); }
  int locks() const { return locks_.load(); }

 private:
  std::atomic<int> objects_{0};
  std::atomic<int> locks_{0};
};

}  // namespace platform::com
