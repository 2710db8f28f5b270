#pragma once
/* The font library. Each function makes one face carried by the library
 * available to the calling process (through Qt's font database) and returns
 * the face's name, as UTF-16 with a terminating zero. A face the library does
 * not carry, or one that cannot be registered, gives the empty name and
 * changes nothing. A face is registered once; later calls return the same
 * name again.
 *
 * The faces are registered in the process's QGuiApplication; without one the
 * functions return the empty name. They may be called from any thread. The
 * returned text lives as long as the library stays loaded.
 */

#ifdef __cplusplus
extern "C" {
#endif

const char16_t* Font_GetCityWolfFont(void);
const char16_t* Font_GetUpRightFont(void);
const char16_t* Font_GetXperiaFont(void);
const char16_t* Font_GetCornDemoFont(void);
const char16_t* Font_GetVinetaBtFont(void);
const char16_t* Font_GetAspergltItalicFont(void);
const char16_t* Font_GetMichromaFont(void);
const char16_t* Font_GetJingDianFanXingShuFont(void);
const char16_t* Font_GetBoYangXingShuFont(void);
const char16_t* Font_GetStagsans_LightFont(void);

#ifdef __cplusplus
}
#endif
