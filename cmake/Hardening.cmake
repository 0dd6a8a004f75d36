# Hardening.cmake: the whole tree built as Debian builds its own packages, with the flags that
# `DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags` gives: stack protector, fortified
# libc calls, format checks, full RELRO with immediate binding and a position-independent
# program; and control-flow protection, which newer Debian releases add to the set. The whole
# tree, because the program links our libraries statically.
#
# On by default in the optimised builds (the release tree, the play tree and the tree the
# Debian package is made from); _FORTIFY_SOURCE needs optimisation, and the sanitizers bring
# their own checks, which fortified calls would bypass.
set(hardening_default OFF)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" AND NOT PELVAR_SANITIZE)
    set(hardening_default ON)
endif()
option(PELVAR_HARDEN "Build with Debian's hardening flags" ${hardening_default})

if(PELVAR_HARDEN)
    if(PELVAR_SANITIZE)
        message(FATAL_ERROR "PELVAR_HARDEN and PELVAR_SANITIZE exclude each other")
    endif()
    add_compile_options(-fstack-protector-strong -fcf-protection -Wformat -Werror=format-security)
    add_compile_definitions(_FORTIFY_SOURCE=2)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
