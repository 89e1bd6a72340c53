# Every platform library the project stands on, gathered behind one target.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZV_BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(ZV_ENET REQUIRED IMPORTED_TARGET libenet)
pkg_check_modules(ZV_PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(ZV_CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(ZV_SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(ZV_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(ZV_MICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Threads REQUIRED)
find_package(JPEG REQUIRED)

add_library(zv_thirdparty INTERFACE)
target_include_directories(zv_thirdparty INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
target_link_libraries(zv_thirdparty INTERFACE
  PkgConfig::ZV_BULLET PkgConfig::ZV_ENET PkgConfig::ZV_PCRE2 PkgConfig::ZV_CURL
  PkgConfig::ZV_SQLITE PkgConfig::ZV_HTTPLIB PkgConfig::ZV_MICROHTTPD OpenSSL::Crypto OpenSSL::SSL
  nlohmann_json::nlohmann_json DetourTileCache Detour Recast JPEG::JPEG Threads::Threads)
