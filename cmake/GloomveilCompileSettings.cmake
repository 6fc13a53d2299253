# Warnings every target gets; fatal when GLOOMVEIL_WERROR is on (CI turns it on).
option(GLOOMVEIL_WERROR "Treat compiler warnings as errors" OFF)

add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual)
if(GLOOMVEIL_WERROR)
  add_compile_options(-Werror)
endif()

# Protocol code must not quietly convert between QString and char*: the text
# boundary does that explicitly.
add_compile_definitions(QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
