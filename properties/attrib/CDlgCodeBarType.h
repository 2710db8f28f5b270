#pragma once
// The symbology page of the barcode dialog: the symbologies our encoder's
// table offers, the options of the chosen one (QR code, Code 128), and a
// live preview of the symbol with the encoder's verdict on the content.

#include "properties/attrib/BarcodePreview.h"
#include "properties/attrib/CAttribPage.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;

namespace tk {

class BarcodeAttributeRecord;
class CDlgChildSymbolCode128;
class CDlgChildSymbolQr;

class CDlgCodeBarType : public CAttribPage
{
    Q_OBJECT
public:
    static constexpr int kQrCode = 58;
    static constexpr int kCode128 = 20;

    // `content` gives the barcode's content as it stands now.
    CDlgCodeBarType(BarcodeAttributeRecord& record, std::function<std::u16string()> content,
                    QWidget* parent = nullptr);
    void applyTexts() override;

    QComboBox* symbologyBox() const { return box_; }
    CDlgChildSymbolQr* qrPage() const { return qr_; }
    CDlgChildSymbolCode128* code128Page() const { return code128_; }
    QLabel* previewLabel() const { return preview_; }
    QLabel* errorLabel() const { return error_; }
    const BarcodePreview& lastPreview() const { return last_; }

public slots:
    void refreshPreview();

protected:
    void load() override;

private:
    void chosen(int index);
    void showOptions();

    BarcodeAttributeRecord& record_;
    std::function<std::u16string()> content_;
    QLabel* symbologyLabel_;
    QComboBox* box_;
    QGroupBox* options_;
    CDlgChildSymbolQr* qr_;
    CDlgChildSymbolCode128* code128_;
    QLabel* preview_;
    QLabel* error_;
    BarcodePreview last_;
};

} // namespace tk
