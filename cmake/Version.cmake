# The program's version lives only in project(VERSION ...): this writes it into
# <build>/generated/platform/version.h, which vs_platform gives its users.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${CMAKE_BINARY_DIR}/generated/platform/version.h @ONLY)
