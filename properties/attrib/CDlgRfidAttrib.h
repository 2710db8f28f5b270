#pragma once
// The RFID dialog: RFID, data source, position and general pages over a
// working copy of an RFID component, and the processing panel. The
// data-source tab is selected when it opens.

#include "model/components/RfidManager.h"
#include "properties/attrib/CAttribHost.h"

namespace tk {

class CDlgChildNormal;
class CDlgChildPosition;
class CDlgChildRfid;

class CDlgRfidAttrib : public CAttribHost
{
    Q_OBJECT
public:
    enum Tab { kRfidTab = 0, kSourceTab, kPositionTab, kGeneralTab };

    CDlgRfidAttrib(const CRfidManager& component, AttribLabelContext context,
                   QWidget* parent = nullptr);

    static bool Edit(CRfidManager& component, AttribLabelContext context,
                     QWidget* parent = nullptr);
    void commitTo(CRfidManager& component);

    CRfidManager& working() { return static_cast<CRfidManager&>(workingManager()); }
    CDlgChildRfid* rfidPage() const { return rfid_; }
    QWidget* sourcePage() const { return source_; }
    CDlgChildPosition* positionPage() const { return position_; }
    CDlgChildNormal* generalPage() const { return general_; }

private:
    CDlgChildRfid* rfid_;
    QWidget* source_;
    CDlgChildPosition* position_;
    CDlgChildNormal* general_;
};

} // namespace tk
