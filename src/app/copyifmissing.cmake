# cmake -DSOURCE=<file> -DDESTINATION=<file> -P copyifmissing.cmake
# Puts a shipped file (settings, layout) beside the program, never over one the user already has.
if(NOT EXISTS "${DESTINATION}")
    get_filename_component(folder "${DESTINATION}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
