#include "jsonld/v1/context/context.hpp"

#include <algorithm>
#include <atomic>
#include <utility>

namespace quorv::jsonld {
// Every fresh context starts from this one immutable empty layer, so that
// contexts built from scratch share an identity (see the processed-context cache).
// (The static reference keeps its count above one, so it is never written.)
const std::shared_ptr<TermMap::Layer>& TermMap::empty_layer() {
  // Never destroyed, as the marker below: threads may still use them while the process exits.
  static const auto& layer = *new std::shared_ptr<Layer>(std::make_shared<Layer>());
  return layer;
}

const TermPtr& TermMap::removed() {
  static const auto& marker = *new TermPtr(std::make_shared<const TermDefinition>());
  return marker;
}

TermMap::TermMap() : top_(empty_layer()) {}

TermMap TermMap::below() const {
  TermMap view;
  // Never written through while the layer above shares it: a change copies.
  if (top_->below) view.top_ = std::const_pointer_cast<Layer>(top_->below);
  return view;
}

const TermPtr* TermMap::find(std::string_view term) const {
  const TermTable& top = top_->entries;
  if (auto it = top.find(term); it != top.end())
    return it->second == removed() ? nullptr : &it->second;
  if (!top_->below) return nullptr;
  const TermTable& below = top_->below->entries;
  auto it = below.find(term);
  return it == below.end() ? nullptr : &it->second;
}

const TermDefinition* TermMap::get(std::string_view term) const {
  const TermPtr* entry = find(term);
  return entry ? entry->get() : nullptr;
}

TermMap::Layer& TermMap::writable() {
  // Copy on write: the layer may be shared with other contexts or caches.
#if defined(__SANITIZE_THREAD__)
  // ThreadSanitizer does not see the fence below: its builds always copy.
  const bool shared = true;
#else
  const bool shared = top_.use_count() != 1;
#endif
  if (shared) {
    auto layer = std::make_shared<Layer>();
    if (top_->below) {
      // Changes over a shared table: only the changes are copied.
      layer->entries = top_->entries;
      layer->below = top_->below;
    } else if (!top_->entries.empty()) {
      layer->below = top_;
    }
    layer->visible = top_->visible;
    layer->bytes = top_->bytes;
    top_ = std::move(layer);
  } else {
    // Sole owner: earlier readers on other threads have let go; order their
    // reads before our writes.
    std::atomic_thread_fence(std::memory_order_acquire);
  }
  if (writer_.expected != 0) {
    top_->entries.reserve(top_->entries.size() + writer_.expected);
    writer_.expected = 0;
  }
  return *top_;
}

void TermMap::flatten_if_large() {
  // Changes that outgrow half the table below are folded into one table, so
  // a lookup reads at most two tables and copying the changes stays cheap.
  const Layer* below = top_->below.get();
  if (!below || top_->entries.size() * 2 <= below->entries.size()) return;
  auto flat = std::make_shared<Layer>();
  flat->entries.reserve(top_->visible);
  for (const auto& entry : below->entries)
    if (!top_->entries.contains(entry.first)) flat->entries.emplace(entry.first, entry.second);
  for (auto& entry : top_->entries)
    if (entry.second != removed()) flat->entries.emplace(entry.first, entry.second);
  flat->visible = top_->visible;
  flat->bytes = top_->bytes;
  top_ = std::move(flat);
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
  ++writer_.kept;
  return TermPtr(block, &block->back());
}

namespace {

// A table entry: its term and definition, with some bytes for the entry.
std::size_t entry_bytes(std::string_view term, const TermPtr& definition) {
  constexpr std::size_t kEntryBytes = 32;
  return kEntryBytes + term.size() + (definition ? definition->bytes : 0);
}

}  // namespace

void TermMap::set(std::string term, TermPtr definition) {
  const TermPtr* before = find(term);
  const bool added = before == nullptr;
  const std::size_t was = added ? 0 : entry_bytes(term, *before);
  const std::size_t now = entry_bytes(term, definition);
  Layer& top = writable();
  top.bytes = top.bytes - was + now;
  auto [it, inserted] = top.entries.emplace(std::move(term), std::move(definition));
  if (!inserted) it->second = std::move(definition);
  if (added) ++top.visible;
  flatten_if_large();
}

void TermMap::erase(std::string_view term) {
  const TermPtr* before = find(term);
  if (!before) return;
  const std::size_t was = entry_bytes(term, *before);
  Layer& top = writable();
  top.bytes -= was;
  if (top.below && top.below->entries.contains(term)) {
    auto [it, inserted] = top.entries.emplace(term, removed());
    if (!inserted) it->second = removed();
  } else {
    top.entries.erase(term);
  }
  --top.visible;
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
    // Copy on write, as the term map: a context protecting n terms makes one
    // copy, not n.
#if defined(__SANITIZE_THREAD__)
  const bool shared = true;
#else
  const bool shared = !protected_terms || protected_terms.use_count() != 1;
#endif
  if (!shared) {
    std::atomic_thread_fence(std::memory_order_acquire);
    const_cast<ProtectedSet&>(*protected_terms).insert(term);
    return;
  }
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

std::size_t Context::estimated_bytes() const {
  auto own = [](const Context& c) {
    std::size_t bytes =
        c.mappings.bytes() + (c.base ? c.base->size() : 0) + (c.language ? c.language->size() : 0);
    if (const std::string* vocab = c.vocab_string()) bytes += vocab->size();
    // A set node per protected term (the terms' text is counted with them).
    if (c.protected_terms) bytes += c.protected_terms->size() * 48;
    return bytes;
  };
  return own(*this) + (previous_context ? own(*previous_context) : 0);
}

Context initial_context(const ProcessingOptions& options) {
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
