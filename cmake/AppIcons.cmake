# qq_install_app_icons(<target> <icon.svg> <name>): installs the SVG as the scalable hicolor icon
# <name>.svg and, for desktops and menus that want bitmaps, PNG renderings of it in the usual
# hicolor sizes, drawn at build time by rsvg-convert.
include(GNUInstallDirs)
find_program(QQ_RSVG_CONVERT rsvg-convert REQUIRED)

function(qq_install_app_icons target svg name)
  set(icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${svg} DESTINATION ${icon_dir}/scalable/apps RENAME ${name}.svg)
  set(renderings)
  foreach(size 16 32 48 64 128 256)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/${name}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}
      COMMAND ${QQ_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
      DEPENDS ${svg}
      VERBATIM)
    install(FILES ${png} DESTINATION ${icon_dir}/${size}x${size}/apps)
    list(APPEND renderings ${png})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${renderings})
endfunction()
