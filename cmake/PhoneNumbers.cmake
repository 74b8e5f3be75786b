# libphonenumber, as the target qq_phone_numbers. A program with the property
# QQ_STATIC_PHONE_NUMBERS set links it statically with protobuf and abseil, the libraries it
# brings: loading and relocating those as shared libraries costs every start of a short command
# about 4 ms. ICU and the C++ runtime stay shared. Security updates of the three then reach such
# a program only when it is built again.
option(QQ_STATIC_PHONE_NUMBERS "Link libphonenumber, protobuf and abseil statically into the command line" ON)

# libphonenumber ships neither a CMake package nor a pkg-config file on Debian 12.
find_library(PHONENUMBER_LIBRARY phonenumber REQUIRED)
find_path(PHONENUMBER_INCLUDE_DIR phonenumbers/phonenumbermatcher.h REQUIRED)

add_library(qq_phone_numbers INTERFACE)
target_include_directories(qq_phone_numbers INTERFACE ${PHONENUMBER_INCLUDE_DIR})

set(phone_numbers_static "")
if(QQ_STATIC_PHONE_NUMBERS)
  # The abseil parts libphonenumber uses, with everything they use in turn.
  pkg_check_modules(PHONE_NUMBERS_ABSL QUIET absl_hash absl_raw_hash_set absl_strings
                    absl_throw_delegate)
  pkg_check_modules(PHONE_NUMBERS_PROTOBUF QUIET protobuf)
  pkg_check_modules(PHONE_NUMBERS_ICU QUIET icu-uc icu-i18n)
  set(archive_names "")
  if(PHONE_NUMBERS_ABSL_FOUND AND PHONE_NUMBERS_PROTOBUF_FOUND AND PHONE_NUMBERS_ICU_FOUND)
    set(archive_names phonenumber ${PHONE_NUMBERS_PROTOBUF_STATIC_LIBRARIES}
                      ${PHONE_NUMBERS_ABSL_STATIC_LIBRARIES})
    list(REMOVE_DUPLICATES archive_names)
  else()
    message(WARNING "pkg-config knows no protobuf, abseil or ICU: the command line links libphonenumber as a shared library")
  endif()
  foreach(name IN LISTS archive_names)
    if(NOT name MATCHES "^(phonenumber|protobuf|absl_.*)$")
      # System libraries (zlib, atomic, rt) stay shared.
      list(APPEND phone_numbers_static ${name})
      continue()
    endif()
    find_library(QQ_ARCHIVE_${name} NAMES lib${name}.a)
    if(NOT QQ_ARCHIVE_${name})
      message(WARNING "lib${name}.a not found: the command line links libphonenumber as a shared library")
      set(phone_numbers_static "")
      break()
    endif()
    list(APPEND phone_numbers_static ${QQ_ARCHIVE_${name}})
  endforeach()
  if(phone_numbers_static)
    find_package(Threads REQUIRED)
    list(APPEND phone_numbers_static ${PHONE_NUMBERS_ICU_LINK_LIBRARIES} Threads::Threads)
  endif()
endif()

if(phone_numbers_static)
  set(wants_static "$<BOOL:$<TARGET_PROPERTY:QQ_STATIC_PHONE_NUMBERS>>")
  foreach(item IN LISTS phone_numbers_static)
    target_link_libraries(qq_phone_numbers INTERFACE "$<${wants_static}:${item}>")
  endforeach()
  target_link_libraries(qq_phone_numbers INTERFACE "$<$<NOT:${wants_static}>:${PHONENUMBER_LIBRARY}>")
else()
  target_link_libraries(qq_phone_numbers INTERFACE ${PHONENUMBER_LIBRARY})
endif()
