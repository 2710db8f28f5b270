#pragma once
// The barcode dialog: symbology, human-readable text, data source, position
// and general pages over a working copy of a barcode component, and the
// processing panel. The data-source tab is selected when it opens.
//
// OK refuses content that the chosen symbology cannot encode when the
// content is fixed text (known now), with the encoder's own reason; content
// that comes from variable data is only shown in the preview's verdict.

#include "model/components/CodebarManager.h"
#include "properties/attrib/CAttribHost.h"

namespace tk {

class CDlgChildNormal;
class CDlgChildPosition;
class CDlgCodeBarReadability;
class CDlgCodeBarType;

class CDlgBarcodeAttrib : public CAttribHost
{
    Q_OBJECT
public:
    enum Tab { kSymbologyTab = 0, kReadableTab, kSourceTab, kPositionTab, kGeneralTab };

    CDlgBarcodeAttrib(const CCodebarManager& component, AttribLabelContext context,
                      QWidget* parent = nullptr);

    static bool Edit(CCodebarManager& component, AttribLabelContext context,
                     QWidget* parent = nullptr);
    void commitTo(CCodebarManager& component);

    CCodebarManager& working() { return static_cast<CCodebarManager&>(workingManager()); }
    CDlgCodeBarType* symbologyPage() const { return type_; }
    CDlgCodeBarReadability* readablePage() const { return readable_; }
    QWidget* sourcePage() const { return source_; }
    CDlgChildPosition* positionPage() const { return position_; }
    CDlgChildNormal* generalPage() const { return general_; }

protected:
    bool validate() override;

private:
    CDlgCodeBarType* type_;
    CDlgCodeBarReadability* readable_;
    QWidget* source_;
    CDlgChildPosition* position_;
    CDlgChildNormal* general_;
};

} // namespace tk
