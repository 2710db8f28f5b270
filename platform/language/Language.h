#pragma once
// Interface texts by numeric id, in Chinese or English.
//
// Every window and dialog sets its texts from these ids when it opens and
// again when the language changes (widgets receive QEvent::LanguageChange).
// The tables are read once and never change, so texts may be asked for from
// any thread; the language is switched on the user-interface thread.

#include <string>
#include <string_view>

#include <QString>

// Selects "Chinese" or "English". Any other name leaves the language as it is
// and returns false. Until a language is loaded, English is used.
bool Lang_LoadLanguage(std::u16string_view name);

// The text of `id` in the current language; empty when the tables have no
// such id.
std::u16string Lang_GetResContent(int id);

namespace tk::lang {

enum class Language { English, Chinese };

Language Current();
// "Chinese" or "English".
std::u16string CurrentName();

// Lang_GetResContent as a QString, for widgets.
QString Text(int id);
// True when both languages have a text for `id`.
bool Has(int id);

} // namespace tk::lang

// Short form for widget code: LangText(40048).
inline QString LangText(int id) { return tk::lang::Text(id); }
