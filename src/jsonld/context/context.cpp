#include "jsonld/context/context.hpp"

#include <algorithm>
#include <atomic>
#include <utility>

namespace quorv::jsonld {
namespace {

// Every fresh context starts from this one immutable empty table, so that
// contexts built from scratch share an identity (see the processed-context cache).
// (The static reference keeps its count above one, so it is never written.)
const std::shared_ptr<TermTable>& empty_table() {
  static const std::shared_ptr<TermTable> table = std::make_shared<TermTable>();
  return table;
}

}  // namespace

TermMap::TermMap() : table_(empty_table()) {}

const TermPtr* TermMap::find(std::string_view term) const {
  auto it = table_->find(term);
  return it == table_->end() ? nullptr : &it->second;
}

const TermDefinition* TermMap::get(std::string_view term) const {
  const TermPtr* entry = find(term);
  return entry ? entry->get() : nullptr;
}

TermTable& TermMap::writable() {
  // Copy on write: the table may be shared with other contexts or caches.
#if defined(__SANITIZE_THREAD__)
  // ThreadSanitizer does not see the fence below: its builds always copy.
  const bool shared = true;
#else
  const bool shared = table_.use_count() != 1;
#endif
  if (shared) {
    auto copy = std::make_shared<TermTable>(*table_);
    table_ = std::move(copy);
  } else {
    // Sole owner: earlier readers on other threads have let go; order their
    // reads before our writes.
    std::atomic_thread_fence(std::memory_order_acquire);
  }
  if (writer_.expected != 0) {
    table_->reserve(table_->size() + writer_.expected);
    writer_.expected = 0;
  }
  return *table_;
}

TermPtr TermMap::keep(TermDefinition&& definition) {
  // Definitions live in blocks of growing size, each shared by the handles
  // into it, so that a large context costs few allocations and stays compact.
  constexpr std::size_t kLargestBlock = 256;
  auto& block = writer_.block;
  if (!block || block->size() == block->capacity()) {
    block = std::make_shared<std::vector<TermDefinition>>();
    block->reserve(writer_.next_block);
    writer_.next_block = std::min(writer_.next_block * 2, kLargestBlock);
  }
  block->push_back(std::move(definition));
  return TermPtr(block, &block->back());
}

void TermMap::set(std::string term, TermPtr definition) {
  TermTable& table = writable();
  auto [it, added] = table.emplace(std::move(term), std::move(definition));
  if (!added) it->second = std::move(definition);
}

void TermMap::erase(std::string_view term) {
  if (!contains(term)) return;
  TermTable& table = writable();
  auto it = table.find(term);
  if (it != table.end()) table.erase(it);
}

const std::string* Context::vocab_string() const {
  return vocab && vocab->is_string() ? &vocab->get_ref<const std::string&>() : nullptr;
}

bool Context::is_protected(std::string_view term) const {
  return protected_terms && protected_terms->count(std::string(term)) > 0;
}

void Context::ensure_protected_set() {
  if (!protected_terms) protected_terms = std::make_shared<const ProtectedSet>();
}

void Context::add_protected(const std::string& term) {
  if (protected_terms && protected_terms->count(term)) return;
  auto copy = protected_terms ? std::make_shared<ProtectedSet>(*protected_terms)
                              : std::make_shared<ProtectedSet>();
  copy->insert(term);
  protected_terms = std::move(copy);
}

void Context::set_term(std::string term, TermPtr definition) {
  mappings.set(std::move(term), std::move(definition));
  inverse.reset();
}

void Context::erase_term(std::string_view term) {
  mappings.erase(term);
  inverse.reset();
}

Context initial_context(const JsonLdOptions& options) {
  Context context;
  if (options.processing_mode) context.processing_mode = *options.processing_mode;
  context.base = options.base;
  context.version = options.version;
  context.direction = options.base_direction;
  if (options.protected_terms)
    context.protected_terms = std::make_shared<const ProtectedSet>(*options.protected_terms);
  return context;
}

}  // namespace quorv::jsonld
