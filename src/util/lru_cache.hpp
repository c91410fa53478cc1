#pragma once
// A small least-recently-used map with a fixed capacity. Not thread-safe:
// the owner guards it.

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace quorv {

template <class K, class V>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity) : capacity_(capacity) {}

  // The value under `key`, made the most recently used; nullptr on a miss.
  V* get(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }

  // Stores or replaces; the least recently used entry goes when full.
  void put(K key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      it->second->second = std::move(value);
      order_.splice(order_.begin(), order_, it->second);
      return;
    }
    if (capacity_ == 0) return;
    if (order_.size() >= capacity_) {
      index_.erase(order_.back().first);
      order_.pop_back();
    }
    order_.emplace_front(std::move(key), std::move(value));
    index_.emplace(order_.front().first, order_.begin());
  }

  // Calls `visit(key, value)` for each entry, most recent first.
  template <class Visit>
  void for_each(Visit&& visit) const {
    for (const Entry& entry : order_) visit(entry.first, entry.second);
  }

  bool contains(const K& key) const { return index_.count(key) != 0; }
  std::size_t size() const { return order_.size(); }
  std::size_t capacity() const { return capacity_; }

 private:
  using Entry = std::pair<K, V>;
  std::size_t capacity_;
  std::list<Entry> order_;  // most recent first
  std::unordered_map<K, typename std::list<Entry>::iterator> index_;
};

// The same under a lock, for immutable values shared between threads.
template <class K, class V>
class SharedLruCache {
 public:
  explicit SharedLruCache(std::size_t capacity) : entries_(capacity) {}

  std::shared_ptr<const V> get(const K& key) {
    std::lock_guard<std::mutex> hold(lock_);
    auto* found = entries_.get(key);
    return found ? *found : nullptr;
  }

  void put(K key, std::shared_ptr<const V> value) {
    std::lock_guard<std::mutex> hold(lock_);
    entries_.put(std::move(key), std::move(value));
  }

 private:
  std::mutex lock_;
  LruCache<K, std::shared_ptr<const V>> entries_;
};

}  // namespace quorv
