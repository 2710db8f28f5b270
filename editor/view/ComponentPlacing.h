#pragma once
// What placing a component in a label decides without the window: the font
// size of a new text, the default names, and the links of object data sources
// (the content of another component, found by name).

#include "editor/view/LabelDocument.h"

#include <optional>
#include <string>
#include <string_view>

namespace tk {

// The font size of a new text on a page of width x height mm. A page at least
// `ratio` times as wide as high takes the integer part of height x 2 / 1.0581,
// one at least `ratio` times as high as wide the same of its width; any other
// page (and one without a usable size) takes 20. Kept within 1 to 1000, the
// sizes our text engine draws.
int DefaultTextFontSize(float pageWidth, float pageHeight, float ratio = 3.0f);

// "Text", "CodeBar" or "Picture"; empty for the kinds that get no name.
std::u16string_view DefaultNameStem(ComponentKind kind);

// The first of stem0 ... stem9999 that no other component of m's kind in the
// document bears (exact, case-sensitive); none when m's kind gets no name or
// every name is taken.
std::optional<std::u16string> FreeDefaultName(const LabelDocument& doc, const CComponentManager& m);

// Gives m the first free default name (engine and manager's record). False,
// m unchanged, when there is none.
bool AssignDefaultName(const LabelDocument& doc, CComponentManager& m);

// Makes the links of object data sources agree with the names after m was
// added, renamed, pasted, loaded or restored:
//  1. m leaves the dependent lists of its sources;
//  2. each dependant's object sources that name m (by name or by the stored
//     data-source handle) take m's present name and handle; a dependant left
//     with none stops being a dependant;
//  3. each of m's own object sources is linked to the components of that name
//     (or of the stored handle), each once;
//  4. every other component whose object sources name m becomes m's
//     dependant.
// A link that would close a circle (m naming itself, A naming B naming A, a
// rename onto the name of one's own source) is refused: that source stays
// unlinked and shows nothing, as one naming a missing component. The links
// therefore never form a cycle. Contents are refreshed; the caller holds the
// document's lock.
void RelinkObjectSources(LabelDocument& doc, CComponentManager& m);

// Gives m's database sources the live handle of the document's connection
// each names (0 when the label has none of that name): a source read from a
// file or pasted holds the name alone, and a connection deleted and made
// again in the database settings has a new handle. m's sources are pushed
// when one changed; its content is left to the caller, who holds the
// document's lock.
void LinkDatabaseSources(const LabelDocument& doc, CComponentManager& m);

} // namespace tk
