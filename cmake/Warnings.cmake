# Every target of ours compiles with the same warnings; the strict build makes them errors.
function(pelvar_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(PELVAR_STRICT)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
