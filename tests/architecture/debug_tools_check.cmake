# Checks whether the game binary carries the debug opponent picker: run with -DBINARY=<file>
# -DEXPECT_PRESENT=<ON|OFF>. The picker's component name is a string in the binary whenever its
# code is linked in (the component registry keeps it), stripped or not.
if(NOT EXISTS "${BINARY}")
  message(FATAL_ERROR "no binary at ${BINARY}")
endif()
file(STRINGS "${BINARY}" hits REGEX "CheatNPCPopup" LIMIT_COUNT 1)
if(EXPECT_PRESENT)
  if(NOT hits)
    message(FATAL_ERROR "the debug build has no debug picker: the check would not see one")
  endif()
  message(STATUS "debug picker present, as the development aids are built in")
else()
  if(hits)
    message(FATAL_ERROR "the debug picker is in a build without the development aids: ${hits}")
  endif()
  message(STATUS "no debug picker in the binary")
endif()
