# Every target of ours calls qq_target_defaults so that warnings and sanitizers apply alike.
function(qq_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  if(QQ_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(QQ_SANITIZE OR QQ_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(QQ_FUZZ)
  # Coverage feedback from all our code, not only from the fuzz drivers.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
