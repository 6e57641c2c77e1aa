# vs_warnings(target): the project's warning set. With VS_WERROR (on in the presets and in
# tools/test, off for packagers' builds) a warning fails the build, so that it stays clean.
option(VS_WERROR "Treat compiler warnings as errors" OFF)

function(vs_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
        -Wimplicit-fallthrough $<$<BOOL:${VS_WERROR}>:-Werror>)
endfunction()
