# qq_install_man_page(<target> <page.1>): compresses a section-1 man page at build time
# (gzip -n, so the archive carries no name or time stamp) and installs it as man1/<page>.1.gz,
# the form Debian ships man pages in.
include(GNUInstallDirs)
find_program(QQ_GZIP gzip REQUIRED)

function(qq_install_man_page target page)
  get_filename_component(name ${page} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${CMAKE_CURRENT_BINARY_DIR}/man/${name}
    COMMAND ${QQ_GZIP} -n -9 -f ${CMAKE_CURRENT_BINARY_DIR}/man/${name}
    DEPENDS ${page}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
