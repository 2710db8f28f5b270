/*
 * Looks up the component behind a handle, checks that it is a barcode and fetches its encoding
 * message; on a bad handle or another kind, text and code stay untouched.
 */
#include "platform/component/barcode/BarcodeJqx.h"

#include "platform/component/Component.h"
#include "platform/component/barcode/BarcodeRenderer.h"

using namespace tk;
using namespace tk::component;

int JQX_GetEncodeError(JqxHandle h, QString* text, int* code)
{
    HeldComponent held(h);
    Component* c = held.get();
    if (!c)
        return JqxErrBadHandle;
    const BarcodeAttributeRecord* rec = recordAs<BarcodeAttributeRecord>(*c);
    if (!rec)
        return JqxErrWrongKind;
    const QString msg = barcode::encodeMessage(*rec, c->content, code);
    if (text)
        *text = msg;
    return JqxOk;
}
