#pragma once
// The QR code options inside the symbology page: version, model, mask, start
// mode, error correction and binary encoding. The record keeps none of them,
// so the boxes are shown empty and cannot be changed.

#include "properties/attrib/CAttribPage.h"

#include <array>

class QComboBox;
class QLabel;

namespace tk {

class CDlgChildSymbolQr : public CAttribPage
{
    Q_OBJECT
public:
    explicit CDlgChildSymbolQr(QWidget* parent = nullptr);
    void applyTexts() override;

protected:
    void load() override {}

private:
    std::array<QLabel*, 6> labels_{};
    std::array<QComboBox*, 6> boxes_{};
};

} // namespace tk
