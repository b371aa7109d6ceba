# The hardening Debian builds its own packages with (dpkg-buildflags): fortified C library calls,
# a stack protector, and relocations made read-only at start. Only for ELF targets, and not with
# the sanitizers or the fuzzer, which take over the same library calls. Fortifying needs the
# optimiser, so Debug builds go without.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
   AND NOT TACHO_SANITIZE AND NOT TACHO_FUZZ)
    add_compile_options(-fstack-protector-strong
                        "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
