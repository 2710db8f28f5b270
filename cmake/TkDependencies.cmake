# Every outside library the project uses is found here, once.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network Test)

find_package(pugixml REQUIRED)
pkg_check_modules(LZMA REQUIRED IMPORTED_TARGET liblzma)
pkg_check_modules(LIBMDB REQUIRED IMPORTED_TARGET libmdb)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(ODBC REQUIRED IMPORTED_TARGET odbc)

# libzint ships neither a CMake nor a pkg-config file on Debian.
find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
find_library(ZINT_LIBRARY NAMES zint REQUIRED)
add_library(tk::zint UNKNOWN IMPORTED)
set_target_properties(tk::zint PROPERTIES
  IMPORTED_LOCATION ${ZINT_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${ZINT_INCLUDE_DIR})

if(TK_BUILD_TESTS)
  find_package(GTest REQUIRED)
  # zxing-cpp: the independent barcode reader the tests decode printed bitmaps with.
  find_package(ZXing QUIET)
  if(NOT ZXing_FOUND)
    pkg_check_modules(ZXING REQUIRED IMPORTED_TARGET zxing)
    add_library(ZXing::ZXing ALIAS PkgConfig::ZXING)
  endif()
endif()
if(TK_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
