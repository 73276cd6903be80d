# The native program and its variants, all from the same sources.

pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1 gtk+-3.0 libsoup-3.0)
pkg_check_modules(PIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
if(VELMORA_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

add_executable(icon-rgba tools/icon_rgba.cpp)
target_link_libraries(icon-rgba PRIVATE PkgConfig::PIXBUF)

set(VELMORA_ICON "${VELMORA_GEN}/icon.rgba")
add_custom_command(
  OUTPUT "${VELMORA_ICON}"
  COMMAND icon-rgba "${CMAKE_SOURCE_DIR}/icons/32x32.png" 32 "${VELMORA_ICON}"
  DEPENDS "${CMAKE_SOURCE_DIR}/icons/32x32.png" icon-rgba)
# The About dialog's logo: the 128 px rendition, with its rounded corners.
set(VELMORA_ABOUT_LOGO "${VELMORA_GEN}/about_logo.rgba")
add_custom_command(
  OUTPUT "${VELMORA_ABOUT_LOGO}"
  COMMAND icon-rgba "${CMAKE_SOURCE_DIR}/icons/128x128.png" 128 "${VELMORA_ABOUT_LOGO}" --keep-alpha
  DEPENDS "${CMAKE_SOURCE_DIR}/icons/128x128.png" icon-rgba)
add_custom_target(velmora_icon DEPENDS "${VELMORA_ICON}" "${VELMORA_ABOUT_LOGO}")

# An object file that links `blob` into the executable under `symbol`.
function(velmora_embed out_var symbol blob)
  set(SYMBOL "${symbol}")
  set(BLOB "${blob}")
  get_filename_component(name "${blob}" NAME_WE)
  set(source "${VELMORA_GEN}/${symbol}_${name}.S")
  configure_file("${CMAKE_SOURCE_DIR}/host/embed.S.in" "${source}" @ONLY)
  set_source_files_properties("${source}" PROPERTIES OBJECT_DEPENDS "${blob}")
  set(${out_var} "${source}" PARENT_SCOPE)
endfunction()

velmora_embed(VELMORA_ICON_SRC velmora_window_icon "${VELMORA_ICON}")
velmora_embed(VELMORA_ABOUT_LOGO_SRC velmora_about_logo "${VELMORA_ABOUT_LOGO}")

# The program's settings file and the check of the web view's databases on disk: plain C++ (the
# settings over GLib's key file), no GTK.
pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0)
add_library(velmora_settings STATIC host/settings.cpp host/store_check.cpp)
target_include_directories(velmora_settings PUBLIC host)
target_link_libraries(velmora_settings PUBLIC PkgConfig::GLIB)

# The shell, one file per concern.
add_library(velmora_shell STATIC
  host/shell/gtk_webkit.cpp host/shell/compat.cpp host/shell/main_window.cpp host/shell/menu.cpp
  host/shell/file_commands.cpp host/shell/print.cpp host/shell/page_commands.cpp host/shell/dialogs.cpp
  host/shell/test_hooks.cpp)
target_link_libraries(velmora_shell PUBLIC velmora_store velmora_settings PkgConfig::WEBKIT)

if(VELMORA_TESTS)
  add_executable(velmora_shell_tests host/settings_test.cpp host/store_check_test.cpp host/shell/page_commands_test.cpp)
  target_link_libraries(velmora_shell_tests PRIVATE velmora_shell GTest::gtest_main)
  gtest_discover_tests(velmora_shell_tests DISCOVERY_TIMEOUT 60)
endif()

# velmora_program(NAME TABLE TABLE_TARGET [AUTOMATION]): the program over one asset table.
# Test builds differ from the release build only in allowing WebDriver automation.
function(velmora_program name table table_target)
  cmake_parse_arguments(ARG "AUTOMATION" "" "" ${ARGN})
  velmora_embed(table_src velmora_asset_table "${table}")
  add_executable(${name} host/main.cpp host/app_config.cpp "${table_src}" "${VELMORA_ICON_SRC}"
                         "${VELMORA_ABOUT_LOGO_SRC}")
  # Custom targets, not the files, so that parallel builds make each blob once.
  add_dependencies(${name} ${table_target} velmora_icon)
  target_link_libraries(${name} PRIVATE velmora_shell)
  # The configuration test of each program is built with that program's definitions and blobs.
  set(targets ${name})
  if(VELMORA_TESTS)
    add_executable(${name}-config-test host/app_config_test.cpp host/app_config.cpp "${table_src}"
                                       "${VELMORA_ICON_SRC}" "${VELMORA_ABOUT_LOGO_SRC}")
    add_dependencies(${name}-config-test ${table_target} velmora_icon)
    target_link_libraries(${name}-config-test PRIVATE velmora_store GTest::gtest_main)
    target_compile_definitions(${name}-config-test PRIVATE VELMORA_PROGRAM="${name}")
    gtest_discover_tests(${name}-config-test TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60)
    list(APPEND targets ${name}-config-test)
  endif()
  foreach(target IN LISTS targets)
    target_compile_definitions(${target} PRIVATE VELMORA_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
                                                 VELMORA_VERSION_MINOR=${PROJECT_VERSION_MINOR}
                                                 VELMORA_VERSION_PATCH=${PROJECT_VERSION_PATCH})
    if(ARG_AUTOMATION)
      target_compile_definitions(${target} PRIVATE VELMORA_ALLOW_AUTOMATION)
    endif()
    if(VELMORA_DEV_SERVER)
      target_compile_definitions(${target} PRIVATE VELMORA_DEV_SERVER)
    endif()
  endforeach()
endfunction()

velmora_program(velmora-typing-tutor "${VELMORA_TABLE}" velmora_table)
velmora_program(velmora-typing-tutor-test "${VELMORA_TABLE}" velmora_table AUTOMATION)
velmora_program(velmora-floor "${VELMORA_FLOOR_TABLE}" velmora_floor_table AUTOMATION)

# Test helper: closes the window or presses keys in it, as a user would.
if(VELMORA_TESTS)
  find_package(X11 REQUIRED)
  add_executable(x11-window e2e/x11_window.c)
  target_link_libraries(x11-window PRIVATE X11::X11 X11::Xtst)
endif()

# Fault-test programs over the fault-test tables (see front_end.cmake); never shipped.
if(VELMORA_TESTS)
  foreach(fault IN LISTS VELMORA_FAULTS)
    velmora_program(velmora-typing-tutor-test-${fault} "${VELMORA_GEN}/${fault}.bin" velmora_table AUTOMATION)
  endforeach()
endif()
