# Installs the build tree BUILD_DIR under the scratch root ROOT, as a package or a local
# install would: prefix PREFIX (/usr unless given), everything below ROOT.
if(NOT PREFIX)
    set(PREFIX /usr)
endif()
file(REMOVE_RECURSE ${ROOT})
set(ENV{DESTDIR} ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                COMMAND_ERROR_IS_FATAL ANY)
