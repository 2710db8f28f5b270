#pragma once
// Label documents printed by a job on the test printer: a 40 x 30 mm label
// at 8 dots per mm sent to the printer's loopback port, components given
// their data sources as the property dialogs give them, and a fixture that
// prints a document and keeps the labels the printer rebuilt.

#include "editor/print/DocumentPrintFace.h"
#include "editor/view/LabelDocument.h"
#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"
#include "platform/datasource/DataSource.h"
#include "tests/editor/print/JobFixture.h"

namespace tk::print::test {

inline void prepareForTestPrinter(LabelDocument& doc, int port)
{
    PageRecord& p = doc.pageRecord();
    p.set(PageRecord::PageWidth, 40.f);
    p.set(PageRecord::PageHeight, 30.f);
    p.set(PageRecord::LabelWidth, 40.f);
    p.set(PageRecord::LabelHeight, 30.f);
    p.set(PageRecord::Rows, 1);
    p.set(PageRecord::Columns, 1);
    p.set(PageRecord::PageMode, 0);
    doc.setDotsPerMm(8);
    PrintSettingsBlock& s = doc.printSettings();
    s.set(PrintSettingsBlock::PortKind, PortNetwork);
    s.set(PrintSettingsBlock::NetworkAddress, 0x7F000001u);
    s.set(PrintSettingsBlock::NetworkPort, port);
    s.set(PrintSettingsBlock::SameLabelCopies, 1);
}

// The component's sources become `list`, reach the library and give the
// component its content.
inline void withSources(CComponentManager& m, DataSourceList list)
{
    m.GetDataSourceList() = std::move(list);
    m.PushAttributes();
    if (m.dataSourceManager())
        DS_UpdateContent(m.dataSourceManager());
    RefreshComponentContent(&m);
}

// The test printer on a port of its own and a document printing to it; run()
// prints through a job and keeps the labels printed (the marker label sent
// after them left out).
class DocumentJobFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(printer.startTcp(0, &error)) << error;
        prepareForTestPrinter(doc, printer.port());
    }
    void TearDown() override
    {
        if (link > 0)
            boundPortLibrary().closeDevice(link);
        printer.stop();
    }
    CComponentManager* addBarcode(float x, float y, DataSourceList sources)
    {
        auto code = CreateBarcodeComponent(nullptr, x, y, 1, 1, 8);
        JQX_GetCodebarAttrib(code->component())->set(BarcodeAttributeRecord::symbology, 20);
        JQX_SetWidth(code->component(), 30);
        JQX_SetHeight(code->component(), 10);
        code->PullAttributes();
        withSources(*code, std::move(sources));
        CComponentManager* m = code.get();
        doc.addComponent(std::move(code));
        return m;
    }
    void run(DocumentPrintFace& face)
    {
        job.faces = {&face};
        job.port = &boundPortLibrary();
        job.abort = &abort;
        job.link = &link;
        runJob(job, progress);
        ASSERT_GT(link, 0);
        ASSERT_TRUE(waitForEverything(printer, link));
        labels = printer.session().labels;
        labels.pop_back();
    }

    emu::PrinterEmulator printer;
    LabelDocument doc;
    PrintJob job;
    std::atomic<int> abort{0};
    std::int32_t link = 0;
    ProgressRecorder progress;
    std::vector<emu::PrintedLabel> labels;
};

} // namespace tk::print::test
