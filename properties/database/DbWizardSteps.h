#pragma once
// The steps of the database wizard as a plain state machine, and the texts
// its finished connection is made of. No widgets: the wizard window follows
// these tables, and tests check them directly.

#include <cstdint>
#include <string>
#include <vector>

namespace tk::dbwizard {

enum Step : int {
    StepPlatform = 1,
    StepWorkbookFile = 2,
    StepTextFile = 3,
    StepWorkbookTables = 4,
    StepDelimiter = 5,
    StepHeader = 6,
    StepAccessFile = 7,
    StepAccessTables = 8,
    StepOdbcSource = 9,
    StepOdbcTables = 10,
};

// Where Next leads from a step once the step's own check passed; the step
// itself when Next goes nowhere (a platform that cannot be connected, or a
// last step).
int nextStep(int step, std::int32_t kind);
// Where Back leads; the step itself on the first step.
int previousStep(int step);

struct StepButtons
{
    bool back;
    bool next;
    bool finish;
};
StepButtons buttonsOf(int step);
// Whether the step ends in a choice of tables (Finish then needs one).
bool choosesTables(int step);

// The database kind of a platform radio button (1016 to 1023), by the
// button, not by its text, so that every interface language chooses alike;
// 0 for an unknown button.
std::int32_t kindOfPlatformButton(int buttonId);
// Whether the Database library can connect such a kind on this platform.
bool isConnectableKind(std::int32_t kind);

// The delimiter kinds of the delimiter page, in the order it offers them.
enum DelimiterKind : int {
    CommaAndQuote = 0,
    QuoteAndComma = 1,
    Comma = 2,
    Tab = 3,
    FixedWidth = 4,
    OwnCharacter = 5,
};
inline constexpr int kDelimiterKinds = 6;
// The delimiter text a connection stores for a kind; `own` for OwnCharacter.
std::u16string delimiterText(int kind, const std::u16string& own = {});

// The table list of a connection: every name followed by ";".
std::u16string tableList(const std::vector<std::u16string>& tables);
// "Select * from " over the tables, joined by ","; workbook sheets in
// brackets with "]" doubled. Empty without tables. The text is kept in the
// record for other readers of our files and never run.
std::u16string queryText(const std::vector<std::u16string>& tables, std::int32_t kind);
// Whether a table name can be stored in a table list: not empty and no ";"
// (the list is split at it).
bool isStorableTableName(const std::u16string& name);

} // namespace tk::dbwizard
