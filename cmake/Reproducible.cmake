# Two builds of the same source give the same bytes, wherever the source lies and
# whoever builds it. Timestamps come from SOURCE_DATE_EPOCH, which ./release.sh sets to
# the commit's date: Qt's resource compiler writes it as every resource's time, and CPack
# as every time in the package's archives. The modes CPack records follow the umask, which
# ./release.sh sets.

# The folders the build ran in stay out of the files it makes (__FILE__ and the like),
# for the builds that players get. The coverage build keeps them: gcov finds the sources
# through them. The build folder's own line comes last, since the last matching map wins
# and the build folder may lie inside the source.
if(NOT NUBERIKA_COVERAGE)
    add_compile_options(
        "$<$<CONFIG:Release,MinSizeRel>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
        "$<$<CONFIG:Release,MinSizeRel>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>")
endif()
