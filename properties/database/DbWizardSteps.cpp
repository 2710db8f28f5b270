#include "properties/database/DbWizardSteps.h"

#include "platform/records/DbConnectionRecord.h"

namespace tk::dbwizard {

int nextStep(int step, std::int32_t kind)
{
    switch (step) {
    case StepPlatform:
        switch (kind) {
        case DbKindAccess:
            return StepAccessFile;
        case DbKindExcel:
            return StepWorkbookFile;
        case DbKindText:
            return StepTextFile;
        case DbKindOdbc:
            return StepOdbcSource;
        default:
            return step;
        }
    case StepWorkbookFile:
        return StepWorkbookTables;
    case StepTextFile:
        return StepDelimiter;
    case StepDelimiter:
        return StepHeader;
    case StepAccessFile:
        return StepAccessTables;
    case StepOdbcSource:
        return StepOdbcTables;
    default:
        return step;
    }
}

int previousStep(int step)
{
    switch (step) {
    case StepWorkbookFile:
    case StepTextFile:
    case StepAccessFile:
    case StepOdbcSource:
        return StepPlatform;
    case StepWorkbookTables:
        return StepWorkbookFile;
    case StepDelimiter:
        return StepTextFile;
    case StepHeader:
        return StepDelimiter;
    case StepAccessTables:
        return StepAccessFile;
    case StepOdbcTables:
        return StepOdbcSource;
    default:
        return step;
    }
}

bool choosesTables(int step)
{
    return step == StepWorkbookTables || step == StepAccessTables || step == StepOdbcTables;
}

StepButtons buttonsOf(int step)
{
    if (step == StepPlatform)
        return {false, true, false};
    if (choosesTables(step) || step == StepHeader)
        return {true, false, true};
    return {true, true, false};
}

std::int32_t kindOfPlatformButton(int buttonId)
{
    switch (buttonId) {
    case 1016:
        return DbKindAccess;
    case 1017:
        return DbKindExcel;
    case 1018:
        return DbKindSqlServer;
    case 1019:
        return DbKindOracle;
    case 1020:
        return DbKindOleDb;
    case 1021:
        return DbKindUdl;
    case 1022:
        return DbKindOdbc;
    case 1023:
        return DbKindText;
    default:
        return 0;
    }
}

bool isConnectableKind(std::int32_t kind)
{
    return kind == DbKindAccess || kind == DbKindExcel || kind == DbKindText || kind == DbKindOdbc;
}

std::u16string delimiterText(int kind, const std::u16string& own)
{
    switch (kind) {
    case CommaAndQuote:
        return u",\"";
    case QuoteAndComma:
        return u"\",";
    case Comma:
        return u",";
    case Tab:
        return u"\t";
    case OwnCharacter:
        return own;
    default:
        return {};
    }
}

std::u16string tableList(const std::vector<std::u16string>& tables)
{
    std::u16string out;
    for (const auto& t : tables)
        out += t + u";";
    return out;
}

std::u16string queryText(const std::vector<std::u16string>& tables, std::int32_t kind)
{
    if (tables.empty())
        return {};
    std::u16string names;
    for (const auto& t : tables) {
        if (!names.empty())
            names += u",";
        if (kind == DbKindExcel) {
            std::u16string quoted;
            for (char16_t c : t) {
                quoted.push_back(c);
                if (c == u']')
                    quoted.push_back(u']');
            }
            names += u"[" + quoted + u"]";
        } else {
            names += t;
        }
    }
    return u"Select * from " + names;
}

bool isStorableTableName(const std::u16string& name)
{
    return !name.empty() && name.find(u';') == std::u16string::npos;
}

} // namespace tk::dbwizard
