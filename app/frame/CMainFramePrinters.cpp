// CMainFrame: the connected USB printers the port library reports.

#include "app/frame/CMainFrame.h"

#include "editor/workarea/CWorkAreaView.h"
#include "printing/print/ConnectedPrinters.h"

namespace tk::frame {

static_assert(sizeof(UsbPrinterRecord) == 1180, "records are handed over as an array");

win::LResult CMainFrame::onMessage(win::MessageId message, win::WParam wParam, win::LParam lParam)
{
    if (message != win::WM_DEVICE_LIST_CHANGED)
        return 0;
    const auto* count = win::fromWParam<const std::int32_t>(wParam);
    const auto* records = win::fromLParam<const UsbPrinterRecord>(lParam);
    std::vector<UsbPrinterRecord> list;
    // A null pointer or a count of zero or less leaves the list empty, and that is passed on as a
    // report of no printers. The copy means the sender's memory is needed only during this call.
    if (count && *count > 0 && records)
        list.assign(records, records + *count);
    OnDeviceListChanged(list);
    return 0;
}

void CMainFrame::OnDeviceListChanged(const std::vector<UsbPrinterRecord>& records)
{
    // The list changes before the signal goes out, so receivers of printersChanged see the new
    // state.
    printers_->apply(records);
    emit printersChanged();
    SwitchLanguageForPrinterModel();
}

void CMainFrame::SwitchLanguageForPrinterModel()
{
    CWorkAreaView* area = FindActiveWorkArea();
    if (!area)
        return;
    // This stands before the empty check so that the work area also hears when the last printer
    // has gone.
    area->ShowPrinterModels(printers_->records());
    if (printers_->entries().empty())
        return;
    // These models are sold with a Chinese interface.
    const std::u16string& model = printers_->entries().front().model;
    // Only the first entry counts: a KT-700 in second place changes nothing, nor does one in first
    // place when the language is not English.
    if ((model == u"KT-700" || model == u"KT-710") && language_ == QStringLiteral("English"))
        OnLanguage(QStringLiteral("Chinese"));
}

} // namespace tk::frame
