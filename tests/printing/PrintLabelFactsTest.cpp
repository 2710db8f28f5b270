// Whether a label changes from one printed label to the next, as the print
// dialog judges it before it lets several different labels print.
#include "printing/print/PrintLabelFacts.h"

#include "editor/view/LabelDocument.h"
#include "model/components/ComponentFactory.h"
#include "tests/model/components/TestComponents.h"

#include <gtest/gtest.h>

namespace tk {
namespace {

using test::screenSource;
using test::typedSource;

// The component kinds the rows are built from. Box is there as a kind whose data sources do not
// count.
enum class Kind { Text, Barcode, Box };

struct Part
{
    Kind kind;
    std::vector<std::int32_t> sources; // kinds; 7 is fixed screen text
};

// Builds one component with exactly the data sources the row names.
std::unique_ptr<CComponentManager> make(const Part& part)
{
    std::unique_ptr<CComponentManager> m;
    // Each Kind needs a case here: without one m stays null and is dereferenced below.
    switch (part.kind) {
    case Kind::Text:
        m = CreateTextComponent(2, 3, u"x", 4, 4, 8);
        break;
    case Kind::Barcode:
        m = CreateBarcodeComponent(nullptr, 2, 3, 4, 4, 8);
        break;
    case Kind::Box:
        m = CreateBoxComponent(nullptr, 2, 3, 4, 4, 8);
        break;
    }
    // Fixed screen sources get the text "SN:"; other kinds are made by typedSource() from their
    // number alone.
    DataSourceList list;
    for (const std::int32_t k : part.sources)
        list.push_back(k == kSourceScreen ? screenSource(u"SN:") : typedSource(k));
    // Replaces the whole list, so a part with {} ends up with no sources, whatever the factory
    // gave it.
    m->GetDataSourceList() = std::move(list);
    return m;
}

TEST(PrintLabelFacts, ALabelIsSerialisedWhenAnyTextBarcodeOrRfidSourceChanges)
{
    struct Row
    {
        const char* name;
        std::vector<Part> parts;
        bool serialised;
    };
    // The changing source is placed second in one row and in the second component in another, so a
    // check that stopped at the first source or first component would fail. The box row holds a
    // counter and still expects false.
    const Row rows[] = {
        {"empty label", {}, false},
        {"fixed texts only", {{Kind::Text, {7}}, {Kind::Text, {}}}, false},
        {"a text with a counter", {{Kind::Text, {kSourceSerial}}}, true},
        {"a fixed prefix before a counter", {{Kind::Text, {7, kSourceSerial}}}, true},
        {"a barcode with a counter", {{Kind::Text, {7}}, {Kind::Barcode, {kSourceSerial}}}, true},
        {"a barcode with a date", {{Kind::Barcode, {kSourceDate}}}, true},
        {"a fixed barcode", {{Kind::Barcode, {7}}}, false},
        {"a box says nothing", {{Kind::Box, {kSourceSerial}}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new document for each row, so components do not add up from one row to the next.
        LabelDocument doc;
        for (const Part& p : row.parts)
            doc.addComponent(make(p));
        EXPECT_EQ(IsLabelSerialised(doc), row.serialised);
    }
}

} // namespace
} // namespace tk
