# The Debian package: `cpack -G DEB` in the build folder writes veltrano_<version>_amd64.deb
# with everything `cmake --install` puts under /usr. The libraries it needs are found by
# dpkg-shlibdeps (package dpkg-dev) from the programs' own links; the disc authoring tools the
# program runs as child programs are recommended, not required, as an MPEG file needs none.
set(CPACK_PACKAGE_NAME veltrano)
set(CPACK_PACKAGE_VENDOR "The Veltrano developers")
set(CPACK_PACKAGE_CONTACT "Veltrano developers <support@veltrano.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://veltrano.example")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo slideshows with music for VCD, SVCD and DVD")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "dvdauthor, genisoimage, vcdimager, fonts-wqy-microhei | fonts-noto-cjk")
# Opens the user guide in the browser where no desktop session does it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xdg-utils)
set(CPACK_PACKAGE_DESCRIPTION
    "Veltrano turns photos and music into an MPEG video that a VCD, SVCD or DVD
player shows on a television, in NTSC or PAL, with one of many transition
effects between the photos. The package holds the desktop program, veltrano,
and its command line companion, veltrano-cli.")

include(CPack)
