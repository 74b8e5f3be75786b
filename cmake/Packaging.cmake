# `cpack -G DEB` (or the `package` target) turns the install tree into
# quietquill_<version>_<arch>.deb; its dependencies come from the libraries the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quietquill)
set(CPACK_PACKAGE_VENDOR "QuietQuill developers")
set(CPACK_PACKAGE_CONTACT "QuietQuill developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Cleans secrets and personal data out of AI prompts, locally")
set(CPACK_PACKAGE_DESCRIPTION
    "QuietQuill finds secrets and personal data in a text, replaces them with numbered\n\
placeholders before the text goes to an AI chat, and puts the original values back\n\
into the AI's reply. Everything runs on this machine.\n\
This package holds the desktop app quietquill and the command line quietquill-cli,\n\
and the PDF reader both start, /usr/libexec/quietquill/quietquill-pdf-text.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# RelWithDebInfo binaries carry their debug sections; the package ships them stripped.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the window's style sheet asks for: Chinese text and the editors' monospace.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-jetbrains-mono")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
