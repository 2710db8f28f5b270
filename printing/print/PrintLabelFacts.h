#pragma once
// What the print dialog needs to know of the label it prints: whether it has
// two faces, and whether anything on it changes from label to label.

namespace tk {

class LabelDocument;

struct PrintLabelFacts
{
    bool twoFaces = false;
    // Some text, barcode or RFID component has a source other than fixed
    // screen text, in any place of its list: printing several different
    // labels then makes sense.
    bool serialised = false;
};

// The document's components read for the dialog (the caller holds its lock
// when a job could run).
bool IsLabelSerialised(const LabelDocument& document);

} // namespace tk
