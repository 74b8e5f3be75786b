# app_info.h: the product name, version and application identifier for C++, generated from
# the values CMake holds so that each is written down once.
configure_file(${CMAKE_CURRENT_LIST_DIR}/app_info.h.in ${PROJECT_BINARY_DIR}/generated/app_info.h
               @ONLY)
add_library(qq_app_info INTERFACE)
target_include_directories(qq_app_info INTERFACE ${PROJECT_BINARY_DIR}/generated)
