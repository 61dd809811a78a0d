# Third-party libraries, all from Debian packages (scripts/install-deps.sh installs them).
find_package(PkgConfig REQUIRED)

pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET
    libavcodec libavformat libavutil libswscale libswresample)

# Photos from phones and the web: HEIF (HEIC) and WebP. The tests also write such files with
# the libraries' encoders (libheif's HEVC encoder, libwebp's muxer for EXIF chunks).
pkg_check_modules(HEIF REQUIRED IMPORTED_TARGET libheif)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp libwebpdemux)
pkg_check_modules(WEBPMUX REQUIRED IMPORTED_TARGET libwebpmux)

# Audio output for auditioning music (the player layer in external/pvmp3).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

# The desktop program and its widget tests.
if(VELTRANO_GUI)
    find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
    # The window manager hints that Qt does not write (app/X11Properties.cpp).
    pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
endif()

# The command line parser of veltrano-cli (header only).
find_package(CLI11 REQUIRED CONFIG)
