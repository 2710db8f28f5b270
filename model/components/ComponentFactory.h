#pragma once
// Making component managers: new components of each kind with their first
// calls in the engine's expected order, copies placed on a device context, and
// copying one manager's attributes onto another of the same kind.

#include "model/components/BoxManager.h"
#include "model/components/CodebarManager.h"
#include "model/components/EllipseManager.h"
#include "model/components/LineManager.h"
#include "model/components/PictureManager.h"
#include "model/components/RfidManager.h"
#include "model/components/TextManager.h"

#include <memory>
#include <optional>
#include <string_view>

namespace tk {

// The content of a new text when none is given. The line feed before the
// carriage return is part of the text as the engine lays it out.
inline constexpr std::u16string_view kSampleText = u"样本文本本\n\r";
// The content of a new barcode and a new RFID field.
inline constexpr std::u16string_view kSampleCode = u"12345678";

// A new manager of the detached manager's kind, with its own engine component
// at (0, 0) on the device, the record and data sources copied and pushed, at
// the given scale and dots per mm (rounded), its content refreshed. Null for
// RFID and unknown kinds, and then no call is made.
std::unique_ptr<CComponentManager> InstantiateComponent(JqxDevice* dc,
                                                        const CComponentManager& detached,
                                                        float pxPerMmX, float pxPerMmY,
                                                        float dotsPerMm);

// A text at (x, y) mm without a device context; no content gives the sample.
std::unique_ptr<CTextManager> CreateTextComponent(float x, float y,
                                                  std::optional<std::u16string_view> content,
                                                  float pxPerMmX, float pxPerMmY, float dotsPerMm);
std::unique_ptr<CCodebarManager> CreateBarcodeComponent(JqxDevice* dc, float x, float y,
                                                        float pxPerMmX, float pxPerMmY,
                                                        float dotsPerMm);
std::unique_ptr<CBoxManager> CreateBoxComponent(JqxDevice* dc, float x, float y, float pxPerMmX,
                                                float pxPerMmY, float dotsPerMm);
std::unique_ptr<CEllipseManager> CreateEllipseComponent(JqxDevice* dc, float x, float y,
                                                        float pxPerMmX, float pxPerMmY,
                                                        float dotsPerMm);
std::unique_ptr<CLineManager> CreateLineComponent(JqxDevice* dc, float x, float y, float pxPerMmX,
                                                  float pxPerMmY, float dotsPerMm);
std::unique_ptr<CPictureManager> CreatePictureComponent(JqxDevice* dc, float x, float y,
                                                        float pxPerMmX, float pxPerMmY,
                                                        float dotsPerMm);
// Its record stays zeroed until the first pull.
std::unique_ptr<CRfidManager> CreateRfidComponent(JqxDevice* dc, float x, float y, float pxPerMmX,
                                                  float pxPerMmY, float dotsPerMm);

// -1 when the kinds differ; otherwise the copy of the kind and 0 (RFID copies
// nothing here).
int CopyComponentAttributes(CComponentManager& from, CComponentManager& to);

// The copies by kind. Each sets the target's data-source count before it
// pushes the target. Copying a manager onto itself leaves it as it is.
void CopyTextAttributes(CTextManager& from, CTextManager& to);
void CopyBarcodeAttributes(CCodebarManager& from, CCodebarManager& to);
void CopyLineAttributes(CLineManager& from, CLineManager& to);
void CopyBoxAttributes(CBoxManager& from, CBoxManager& to);
void CopyEllipseAttributes(CEllipseManager& from, CEllipseManager& to);
void CopyPictureAttributes(CPictureManager& from, CPictureManager& to);
void CopyRfidAttributes(CRfidManager& from, CRfidManager& to);

// Dots per mm as the engine takes them: the nearest integer.
int roundDotsPerMm(float dotsPerMm);

} // namespace tk
