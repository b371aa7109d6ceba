# Every target of the project compiles warning-free; CI turns warnings into errors.
option(TACHO_WERROR "Treat warnings as errors" ON)

function(tacho_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${TACHO_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                 -Wno-sign-conversion $<$<BOOL:${TACHO_WERROR}>:-Werror>)
    endif()
endfunction()
