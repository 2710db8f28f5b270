#pragma once
// The page record: a label's page and label geometry and its printer settings,
// 1672 bytes as binary label files store it. Lengths are millimetres as 32-bit
// floats, everything else 32-bit integers; bytes not named here are zero.
//
// The decoration pictures (background, left and right lace, tail strip) are
// described by a flag, a byte count and layout lengths in the record. Their
// bytes are not in the record: the four picture slots are pointer slots of
// the original layout, always 0 here and ignored on reading; the bytes live
// beside the record (see model/Page.h).

#include "platform/core/ByteRecord.h"

// clang-format off
#define TK_PAGE_RECORD_FIELDS(X)                                                            \
    X(F32, PageWidth, 0)                                                                    \
    X(F32, PageHeight, 4)                                                                   \
    X(F32, LabelWidth, 8)                                                                   \
    X(F32, LabelHeight, 12)                                                                 \
    X(I32, Dpi, 16)                  /* printer resolution, dots per inch */                \
    X(I32, GapKind, 20)              /* 0 continuous, 1 gap, 2 black mark */                \
    X(I32, Speed, 24)                                                                       \
    X(I32, Density, 28)                                                                     \
    X(I32, GapSize, 32)              /* gap or mark size */                                 \
    X(I32, Offset, 36)               /* feed offset, may be negative */                     \
    X(F32, ReferenceX, 40)                                                                  \
    X(F32, ReferenceY, 44)                                                                  \
    X(I32, RibbonOn, 48)             /* kept by the XML label file only */                  \
    X(I32, PeelOn, 52)                                                                      \
    X(I32, CutterMode, 56)           /* 0 off, 1 cut each label, 2 cut per batch */         \
    X(I32, PartialCutterOn, 60)                                                             \
    X(I32, TearOn, 64)                                                                      \
    X(I32, DirectionX, 68)                                                                  \
    X(I32, DirectionY, 72)                                                                  \
    X(I32, Shift, 76)                                                                       \
    X(F32, CornerRadius, 80)         /* corner radius of the label shape */                 \
    X(I32, Shape, 84)                                                                       \
    X(I32, PrintFrame, 88)                                                                  \
    X(I32, PrintDirection, 92)       /* 0 to 7 */                                           \
    X(I32, PrintBoth, 96)                                                                   \
    X(I32, Rows, 100)                /* rows of labels on the page */                       \
    X(I32, Columns, 104)             /* columns of labels on the page */                    \
    X(F32, ColumnGap, 108)                                                                  \
    X(F32, RowGap, 112)                                                                     \
    X(F32, MarginLeft, 116)                                                                 \
    X(F32, MarginTop, 120)                                                                  \
    X(F32, MarginRight, 124)                                                                \
    X(F32, MarginBottom, 128)                                                               \
    X(I32, Ribbon, 132)              /* 0 ribbon used, 1 not used */                        \
    X(I32, BitmapCommandForm, 136)   /* 0 plain, 1 extended command names */                \
    X(I32, BackgroundOn, 140)                                                               \
    X(I32, LeftLaceOn, 144)                                                                 \
    X(I32, RightLaceOn, 148)                                                                \
    X(I32, TopLaceOn, 152)                                                                  \
    X(I32, TailStripOn, 156)                                                                \
    X(I32, BackgroundByteCount, 160)                                                        \
    X(I32, LeftLaceByteCount, 164)                                                          \
    X(I32, RightLaceByteCount, 168)                                                         \
    X(I32, TopLaceByteCount, 172)                                                           \
    X(I32, TailStripByteCount, 176)                                                         \
    X(F32, BackgroundMarginLeft, 180)                                                       \
    X(F32, BackgroundMarginRight, 184)                                                      \
    X(F32, BackgroundMarginTop, 188)                                                        \
    X(F32, BackgroundMarginBottom, 192)                                                     \
    X(F32, LeftLaceMargin, 196)      /* distance from the left edge */                      \
    X(F32, LeftLaceWidth, 200)                                                              \
    X(F32, RightLaceMargin, 204)     /* distance from the right edge */                     \
    X(F32, RightLaceWidth, 208)                                                             \
    X(F32, TopLaceMargin, 212)                                                              \
    X(F32, TopLaceHeight, 216)                                                              \
    X(F32, TailStripMargin, 220)                                                            \
    X(F32, TailStripHeight, 224)                                                            \
    X(Pointer, BackgroundBytes, 228)                                                        \
    X(Pointer, LeftLaceBytes, 232)                                                          \
    X(Pointer, RightLaceBytes, 236)                                                         \
    X(Pointer, TailStripBytes, 244)                                                         \
    X(I32, PageMode, 248)                                                                   \
    X(I32, TwoViews, 252)            /* 0 one face, 1 two faces */                          \
    X(I32, Orientation, 256)         /* 0 portrait, 1 landscape */                          \
    X(F32, SecondWidth, 260)                                                                \
    X(F32, SecondHeight, 264)                                                               \
    X(I32, CutterCount, 268)         /* cut every n labels */                               \
    X(I32, TwoPart, 272)             /* two-part flag, also the first face of a two-sided job */
// clang-format on

namespace tk {

class PageRecord : public ByteRecord<1672> {
public:
    TK_RECORD_FIELDS(PageRecord, 1672, TK_PAGE_RECORD_FIELDS)

    // What the pointer slots held in the process that wrote the record means
    // nothing here: cleared after reading and before writing.
    void clearPointerSlots()
    {
        clear(BackgroundBytes);
        clear(LeftLaceBytes);
        clear(RightLaceBytes);
        clear(TailStripBytes);
    }
};

} // namespace tk
