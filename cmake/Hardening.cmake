# Hardening of the game's own code in every build, as Debian builds its packages
# (`DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags`): stack protector, stack
# clash protection, control-flow protection, fortified C library calls, a position
# independent program, and a read-only relocation table bound at start (relro, now).
# A Windows program (mingw-w64) gets what its PE linker offers in their place.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

if(NOT WIN32)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

add_compile_options(-fstack-protector-strong)
# mingw-w64 keeps the stack protector's guard and the fortified calls in libssp, which
# only the flag given at link time brings in.
if(WIN32)
    add_link_options(-fstack-protector-strong)
endif()
# Stack clash and control-flow protection exist on some processors only. Windows programs
# probe every page of a large stack frame anyway (___chkstk_ms), which is what stack clash
# protection adds elsewhere; GCC 12 for Windows crashes on it besides.
set(protections -fcf-protection)
if(NOT WIN32)
    list(PREPEND protections -fstack-clash-protection)
endif()
foreach(flag IN LISTS protections)
    string(MAKE_C_IDENTIFIER "NUBERIKA_HAS${flag}" have_flag)
    check_cxx_compiler_flag(${flag} ${have_flag})
    if(${have_flag})
        add_compile_options(${flag})
    endif()
endforeach()

# _FORTIFY_SOURCE works only where the compiler optimises (glibc warns otherwise, an
# error under -Werror), so only for the build types whose flags turn optimisation on.
# The sanitizer and fuzz builds leave it out: the checked copies of memcpy and friends
# that it calls would stand between AddressSanitizer and the accesses it has to see.
if(NOT NUBERIKA_SANITIZE AND NOT NUBERIKA_FUZZ)
    set(optimised_types)
    foreach(type IN LISTS CMAKE_CONFIGURATION_TYPES CMAKE_BUILD_TYPE)
        string(TOUPPER "${type}" upper)
        # The last -O option wins; none at all means no optimisation.
        string(REGEX MATCHALL "(^| )-O[^ ]*" levels "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
        list(POP_BACK levels level)
        if(level AND NOT level MATCHES "-O0$")
            list(APPEND optimised_types "${type}")
        endif()
    endforeach()
    if(optimised_types)
        list(JOIN optimised_types "," optimised_types)
        add_compile_definitions($<$<CONFIG:${optimised_types}>:_FORTIFY_SOURCE=2>)
    endif()
endif()

if(WIN32)
    # No ELF relocation table to make read-only: the PE linker's own measures instead, a
    # relocatable image placed anywhere in the 64-bit address space (ASLR) with data that
    # cannot be run (DEP).
    add_link_options(LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
else()
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
