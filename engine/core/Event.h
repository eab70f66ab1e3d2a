#pragma once
// Multicast event: a list of handlers run synchronously in the order they were added.
//
// A handler is an (object, method) pair or a callable. The same pair may be added twice and then
// runs twice; Remove takes out the last equal entry and ignores an absent one. A raise runs on a
// snapshot of the list, so a handler added or removed while raising counts from the next raise.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  // (object, method) pair: identity is the object's address plus the method pointer.
  template <typename T, typename R, typename... P>
  void Add(T* object, R (T::*method)(P...)) {
    Append(KeyOf(object, method), [object, method](Args... args) { (object->*method)(args...); });
  }
  template <typename T, typename R, typename... P>
  void Remove(T* object, R (T::*method)(P...)) {
    RemoveKey(KeyOf(object, method));
  }
  template <typename T, typename R, typename... P>
  bool Contains(T* object, R (T::*method)(P...)) const {
    return IndexOf(KeyOf(object, method)) >= 0;
  }

  // Callable: identity is the returned id.
  Id Add(Handler handler) {
    Key key;
    key.id = ++nextId_;
    Append(key, std::move(handler));
    return key.id;
  }
  void Remove(Id id) {
    Key key;
    key.id = id;
    RemoveKey(key);
  }

  void Raise(Args... args) const {
    if (entries_.empty()) return;
    // Snapshot: copying shared pointers keeps handlers alive even if removed mid-raise.
    std::vector<std::shared_ptr<const Handler>> snapshot;
    snapshot.reserve(entries_.size());
    for (const auto& e : entries_) snapshot.push_back(e.handler);
    for (const auto& h : snapshot) (*h)(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

 private:
  struct Key {
    const void* object = nullptr;
    std::array<unsigned char, 32> method{};
    Id id = 0;
    bool operator==(const Key& o) const { return object == o.object && method == o.method && id == o.id; }
  };
  struct Entry {
    Key key;
    std::shared_ptr<const Handler> handler;
  };

  template <typename T, typename M>
  static Key KeyOf(T* object, M method) {
    static_assert(sizeof(M) <= 32, "method pointer too large");
    Key key;
    key.object = static_cast<const void*>(object);
    std::memcpy(key.method.data(), &method, sizeof(M));
    return key;
  }
  void Append(const Key& key, Handler handler) {
    entries_.push_back({key, std::make_shared<const Handler>(std::move(handler))});
  }
  long IndexOf(const Key& key) const {
    for (long i = static_cast<long>(entries_.size()) - 1; i >= 0; --i)
      if (entries_[static_cast<std::size_t>(i)].key == key) return i;
    return -1;
  }
  void RemoveKey(const Key& key) {
    long i = IndexOf(key);
    if (i >= 0) entries_.erase(entries_.begin() + i);
  }

  std::vector<Entry> entries_;
  Id nextId_ = 0;
};

}  // namespace engine
