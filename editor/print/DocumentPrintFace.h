#pragma once
// A label view's document as one face of a print job: its records, its
// components and decorations for drawing, and its variable data (database
// connections and the components' data sources).

#include "editor/print/PrintFace.h"
#include "platform/records/DataSourceRecords.h"

#include <functional>
#include <vector>

namespace tk {
class LabelDocument;
}

namespace tk::print {

class DocumentPrintFace : public PrintFace
{
public:
    // Shows the keyboard input dialog over the data-source lists of the
    // components, in list order, on the interface thread: 0 nothing asked,
    // 1 answered, -1 cancelled.
    using KeyboardPrompt = std::function<int(const std::vector<DataSourceList*>&)>;

    explicit DocumentPrintFace(LabelDocument& document, KeyboardPrompt prompt = {},
                               std::function<void()> repaint = {}, std::uintptr_t statusUser = 0);

    std::unique_lock<std::mutex> lock() override;
    PageRecord& pageRecord() override;
    PrintSettingsBlock& printSettings() override;
    int dotsPerMm() const override;
    std::vector<JqxHandle> decorationHandles() override;
    std::vector<JqxHandle> componentHandles() override;
    void increaseSerialData() override;
    void refreshContent() override;
    int promptKeyboardData() override;
    void requestRepaint() override;
    std::uintptr_t statusUser() const override { return statusUser_; }

private:
    LabelDocument& doc_;
    KeyboardPrompt prompt_;
    std::function<void()> repaint_;
    std::uintptr_t statusUser_;
};

// IncreaseSerialData: every database connection of the document steps to
// its next record and reads it, then every component's data sources step on
// and each component takes its list of sources again from the library. The
// caller holds the document's lock and refreshes the content afterwards.
void IncreaseSerialData(LabelDocument& document);

// Every component's content computed again from its sources and handed to
// the engine. The caller holds the document's lock.
void RefreshDocumentContent(LabelDocument& document);

} // namespace tk::print
