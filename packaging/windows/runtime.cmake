# What the Windows program needs beside its .exe, installed with it (cmake
# --install gives the tree the installer and the zip are made of): the Qt
# libraries and plugins it uses, Qt's German texts, the MinGW runtime, a
# qt.conf that tells Qt where they are, and the manual to read without the
# program. A cross build also runs its tests under Wine with the same DLLs.

set(MAV_WINDOWS_QT "${QT6_INSTALL_PREFIX}")
set(MAV_WINDOWS_QT_BIN "${MAV_WINDOWS_QT}/bin")
set(MAV_WINDOWS_QT_PLUGINS "${MAV_WINDOWS_QT}/plugins")

# The MinGW runtime DLLs, where this compiler keeps them.
function(mav_mingw_dll name out)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    # A variable of its own: find_file does not search when its result is set.
    find_file(found ${name} PATHS /usr/${MAV_MINGW_TRIPLE}/lib /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH
              NO_CMAKE_FIND_ROOT_PATH NO_CACHE)
    set(path "${found}")
  endif()
  if(NOT path)
    message(FATAL_ERROR "The MinGW runtime ${name} was not found")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()
mav_mingw_dll(libstdc++-6.dll MAV_LIBSTDCXX_DLL)
mav_mingw_dll(libgcc_s_seh-1.dll MAV_LIBGCC_DLL)
mav_mingw_dll(libwinpthread-1.dll MAV_WINPTHREAD_DLL)
get_filename_component(MAV_MINGW_GCC_DLLS "${MAV_LIBSTDCXX_DLL}" DIRECTORY)
get_filename_component(MAV_MINGW_THREAD_DLLS "${MAV_WINPTHREAD_DLL}" DIRECTORY)

set(MAV_QT_TRANSLATIONS_DIR "/usr/share/qt6/translations" CACHE PATH "Where Qt's .qm files are (Debian's qt6-translations-l10n)")

install(FILES
    "${MAV_WINDOWS_QT_BIN}/Qt6Core.dll"
    "${MAV_WINDOWS_QT_BIN}/Qt6Gui.dll"
    "${MAV_WINDOWS_QT_BIN}/Qt6Widgets.dll"
    "${MAV_LIBSTDCXX_DLL}" "${MAV_LIBGCC_DLL}" "${MAV_WINPTHREAD_DLL}"
    "${CMAKE_CURRENT_LIST_DIR}/qt.conf"
    DESTINATION .)
install(FILES "${MAV_WINDOWS_QT_PLUGINS}/platforms/qwindows.dll" DESTINATION plugins/platforms)
install(FILES "${MAV_WINDOWS_QT_PLUGINS}/styles/qwindowsvistastyle.dll" DESTINATION plugins/styles)
install(FILES "${MAV_WINDOWS_QT_PLUGINS}/imageformats/qico.dll" DESTINATION plugins/imageformats)
install(FILES "${MAV_QT_TRANSLATIONS_DIR}/qtbase_de.qm" DESTINATION translations)

if(CMAKE_CROSSCOMPILING AND BUILD_TESTING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  configure_file(${CMAKE_SOURCE_DIR}/tests/windows/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
endif()
