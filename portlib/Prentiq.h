#pragma once
// The flat interface of the printer-port library libPrentiq.so.
//
// The program loads the library by its path and takes these functions by name,
// so the names and argument lists below are the contract. Integers are 32-bit
// signed unless said otherwise; values that may carry a pointer (user values,
// window arguments) are pointer-sized and passed back unchanged. Wide text is
// UTF-16 (char16_t), NUL-terminated.
//
// Every result and reply reaches the caller through a callback that runs on a
// thread of the library (one dispatcher thread per link, one finder thread),
// never on the caller's thread; no lock of the library is held while it runs,
// so a callback may call any function here, including closing its own link.
// The data pointer of a callback is valid only during the call.
//
// JQX_CloseDevice, JQX_CloseUsb and JQX_EndFindActiveUsb wait for a callback
// in progress and return only when no callback of that link (or of the
// finder) runs or will run. A callback must therefore never wait for the
// thread that closes; it copies what it needs and hands it on. Called from a
// callback, they return at once and the library finishes the threads itself.

#include "platform/core/Export.h"

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Size of one record of the printer list handed to the finder callback; the
// layout is UsbPrinterRecord (platform/records/UsbPrinterRecord.h).
#define JQX_USB_PRINTER_RECORD_SIZE 1180

// Codes of the callback's third argument (code << 16 | length).
#define JQX_CODE_DOWNLOAD 132u       // file download (reply frames with a text header)
#define JQX_CODE_DELETE 133u         // file deletion
#define JQX_CODE_DATA 0xFFFDu        // data frame pushed by the printer
#define JQX_CODE_TICK 0xFFFEu        // tick frame
#define JQX_CODE_STATUS 0xFFFFu      // status frame; with length 12 and all ones: device lost
#define JQX_UNEXPECTED_FRAME 0xEEEEu // a frame arrived while nothing was queued
#define JQX_DOWNLOAD_FINISHED 0x02100000u
#define JQX_DEVICE_LOST 0xFFFF000Cu

// (device id, request id or user value, (code << 16) | length, time-out in ms, data)
typedef void (*JQX_DeviceCallback)(int32_t deviceId, uintptr_t requestIdOrUser,
                                   uint32_t codeAndLength, int32_t timeoutMs, const void* data);
// (user value, number of records, records of JQX_USB_PRINTER_RECORD_SIZE bytes each)
typedef void (*JQX_FinderCallback)(uintptr_t user, int32_t count, const void* records);

// Receives the serial port numbers (the n of COMn); ports is allocated with
// malloc and released by the caller with free (null when count is 0).
typedef struct JQX_SerialPortList
{
    int32_t count;
    int32_t* ports;
} JQX_SerialPortList;

TK_EXPORT int32_t JQX_FindActiveSerialPort(JQX_SerialPortList* out);
TK_EXPORT int32_t JQX_FindActiveUsb(uintptr_t user, JQX_FinderCallback callback);
TK_EXPORT int32_t JQX_EndFindActiveUsb(void);
TK_EXPORT int32_t JQX_OpenUsb(const char16_t* devicePath, JQX_DeviceCallback callback);
TK_EXPORT int32_t JQX_OpenUsbEx(uintptr_t user, const char16_t* devicePath,
                                JQX_DeviceCallback callback);
TK_EXPORT int32_t JQX_CloseUsb(const char16_t* devicePath);
TK_EXPORT int32_t JQX_CloseDevice(int32_t deviceId);
TK_EXPORT int32_t JQX_OpenCom(uintptr_t ownerWindow, int32_t portNumber, int32_t baudRate,
                              char16_t parity, JQX_DeviceCallback callback);
TK_EXPORT int32_t JQX_OpenNet(uintptr_t user, uint32_t ipv4, int32_t tcpPort,
                              JQX_DeviceCallback callback);
TK_EXPORT int32_t JQX_SendCmd(int32_t deviceId, int32_t requestId, int32_t code,
                              const char* parameter, int32_t replyMode);
TK_EXPORT int32_t JQX_SendBuffer(int32_t deviceId, uintptr_t unused, const void* bytes,
                                 int32_t length);
// What a link has done with the bytes queued on it since it opened.
typedef struct JQX_SendProgress
{
    uint64_t queued; // bytes on their way to the printer (those dropped unwritten left out)
    uint64_t taken;  // of those, the bytes the printer has taken (network: acknowledged)
    int32_t running; // 1 while the link is up, 0 once it has been lost or closed
} JQX_SendProgress;

TK_EXPORT int32_t JQX_Delete(int32_t deviceId, int32_t requestId, const char* fileType,
                             const char* fileName, int32_t replyMode);
TK_EXPORT int32_t JQX_DownloadEx(int32_t deviceId, int32_t requestId, const char* fileName,
                                 const void* bytes, int32_t length, int32_t chunkSize,
                                 int32_t fontFlag);
TK_EXPORT int32_t JQX_Download(int32_t deviceId, int32_t requestId, const char* fileName,
                               const void* bytes, int32_t length);
TK_EXPORT int32_t JQX_CheckUsbLink(const char16_t* devicePath);
TK_EXPORT const char16_t* JQX_GetManufacturer(int32_t productId, int32_t vendorId);
// Takes the caller that opened the link with this (callback, user value) off
// it: 0, or -1 when no open link has that id or that caller. The link stays
// open for its other callers. Like closing, it waits for that caller's
// callback in progress, except when called from a callback.
TK_EXPORT int32_t JQX_Unsubscribe(int32_t deviceId, JQX_DeviceCallback callback, uintptr_t user);
// Waits up to waitMs milliseconds (0: not at all) until at most maxWaiting
// queued bytes of the link are not yet taken by the printer (0: until it has
// taken everything), or until the link has gone, and fills *out. 0 when that
// holds, 1 when the time ran out first, -1 for an id that names no link (or a
// null out). A link that has gone keeps its last counts for a while, so what
// reached the printer can still be asked after the loss report.
//
// JQX_SendBuffer waits while a link holds more than a limit of bytes it has
// not written (8 MiB), unless it holds none, and fails when the link goes
// meanwhile; a caller that must stay responsive waits here first.
TK_EXPORT int32_t JQX_WaitSent(int32_t deviceId, uint32_t maxWaiting, int32_t waitMs,
                               JQX_SendProgress* out);

// Function types for binding the library by name.
typedef int32_t (*JQX_FindActiveSerialPortFn)(JQX_SerialPortList*);
typedef int32_t (*JQX_FindActiveUsbFn)(uintptr_t, JQX_FinderCallback);
typedef int32_t (*JQX_EndFindActiveUsbFn)(void);
typedef int32_t (*JQX_OpenUsbFn)(const char16_t*, JQX_DeviceCallback);
typedef int32_t (*JQX_OpenUsbExFn)(uintptr_t, const char16_t*, JQX_DeviceCallback);
typedef int32_t (*JQX_CloseUsbFn)(const char16_t*);
typedef int32_t (*JQX_CloseDeviceFn)(int32_t);
typedef int32_t (*JQX_OpenComFn)(uintptr_t, int32_t, int32_t, char16_t, JQX_DeviceCallback);
typedef int32_t (*JQX_OpenNetFn)(uintptr_t, uint32_t, int32_t, JQX_DeviceCallback);
typedef int32_t (*JQX_SendCmdFn)(int32_t, int32_t, int32_t, const char*, int32_t);
typedef int32_t (*JQX_SendBufferFn)(int32_t, uintptr_t, const void*, int32_t);
typedef int32_t (*JQX_DeleteFn)(int32_t, int32_t, const char*, const char*, int32_t);
typedef int32_t (*JQX_DownloadExFn)(int32_t, int32_t, const char*, const void*, int32_t, int32_t,
                                    int32_t);
typedef int32_t (*JQX_DownloadFn)(int32_t, int32_t, const char*, const void*, int32_t);
typedef int32_t (*JQX_CheckUsbLinkFn)(const char16_t*);
typedef const char16_t* (*JQX_GetManufacturerFn)(int32_t, int32_t);
typedef int32_t (*JQX_UnsubscribeFn)(int32_t, JQX_DeviceCallback, uintptr_t);
typedef int32_t (*JQX_WaitSentFn)(int32_t, uint32_t, int32_t, JQX_SendProgress*);

#ifdef __cplusplus
}
#endif
