/*
 * Looks up interface texts by id in tables parsed at first use, and picks the language at each
 * request. Switching the language only changes one atomic value, so texts already handed out stay
 * as they are and must be asked for again.
 */
#include "platform/language/Language.h"

#include <atomic>

#include "platform/language/LanguageTables.h"

namespace tk::lang {

namespace {

const ParsedTables& Tables() {
  // A local static is initialised once even when several threads arrive together, and being const
  // it keeps the pointers from Find valid.
  static const ParsedTables tables = ParseTables(EmbeddedTables());
  return tables;
}

// Relaxed order is enough because no other data depends on this value.
std::atomic<Language> g_current{Language::English};

const TextPair* Find(int id) {
  const auto& texts = Tables().texts;
  const auto it = texts.find(id);
  return it == texts.end() ? nullptr : &it->second;
}

} // namespace

Language Current() { return g_current.load(std::memory_order_relaxed); }

std::u16string CurrentName() { return Current() == Language::Chinese ? u"Chinese" : u"English"; }

QString Text(int id) {
  const std::u16string text = Lang_GetResContent(id);
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// One lookup suffices, since the parser refuses lines with an empty text.
bool Has(int id) { return Find(id) != nullptr; }

} // namespace tk::lang

bool Lang_LoadLanguage(std::u16string_view name) {
  using tk::lang::Language;
  if (name == u"Chinese")
    tk::lang::g_current.store(Language::Chinese, std::memory_order_relaxed);
  else if (name == u"English")
    tk::lang::g_current.store(Language::English, std::memory_order_relaxed);
  else
    return false;
  return true;
}

std::u16string Lang_GetResContent(int id) {
  const tk::lang::TextPair* pair = tk::lang::Find(id);
  if (!pair)
    return {};
  return tk::lang::Current() == tk::lang::Language::Chinese ? pair->chinese : pair->english;
}
