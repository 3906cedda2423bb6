# Installs the build tree BUILD_DIR under the scratch root ROOT, as a package would:
# prefix /usr, everything below ROOT.
file(REMOVE_RECURSE ${ROOT})
set(ENV{DESTDIR} ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                COMMAND_ERROR_IS_FATAL ANY)
