# The front end: npm packages, the Vite build into the build folder's out/, and the packed
# asset tables. Each build folder has its own out/, so two of them never race on one.

find_program(NPM npm REQUIRED)
set(VELMORA_OUT "${CMAKE_BINARY_DIR}/out")
set(VELMORA_GEN "${CMAKE_BINARY_DIR}/gen")
file(MAKE_DIRECTORY "${VELMORA_GEN}")

add_custom_command(
  OUTPUT "${CMAKE_SOURCE_DIR}/node_modules/.package-lock.json"
  COMMAND "${NPM}" ci --no-audit --no-fund
  DEPENDS "${CMAKE_SOURCE_DIR}/package-lock.json" "${CMAKE_SOURCE_DIR}/package.json"
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
  COMMENT "Installing npm packages")

file(GLOB_RECURSE VELMORA_FRONT_SOURCES CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/app/*" "${CMAKE_SOURCE_DIR}/assets/*" "${CMAKE_SOURCE_DIR}/tools/*.ts" "${CMAKE_SOURCE_DIR}/tools/*.mjs")
# The Karen font is copied from Debian's package at build time; the notices quote the
# project's licence and the font's copyright file.
list(APPEND VELMORA_FRONT_SOURCES "${CMAKE_SOURCE_DIR}/LICENSE")
foreach(debian_file IN ITEMS "/usr/share/fonts/truetype/padauk/Padauk-Regular.ttf"
                             "/usr/share/doc/fonts-sil-padauk/copyright")
  if(EXISTS "${debian_file}")
    list(APPEND VELMORA_FRONT_SOURCES "${debian_file}")
  endif()
endforeach()
list(FILTER VELMORA_FRONT_SOURCES EXCLUDE REGEX "\\.test\\.tsx?$")
# The notices name the project version, handed to the build; the file changes only with
# the version, so a new version rebuilds the front end and nothing else does.
set(VELMORA_VERSION_FILE "${VELMORA_GEN}/version.txt")
file(CONFIGURE OUTPUT "${VELMORA_VERSION_FILE}" CONTENT "${PROJECT_VERSION}\n")
set(VELMORA_FRONT_STAMP "${VELMORA_GEN}/front-end.stamp")
add_custom_command(
  OUTPUT "${VELMORA_FRONT_STAMP}"
  COMMAND "${CMAKE_COMMAND}" -E env "VELMORA_VERSION=${PROJECT_VERSION}" "${NPM}" run --silent build -- --out "${VELMORA_OUT}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${VELMORA_FRONT_STAMP}"
  DEPENDS ${VELMORA_FRONT_SOURCES}
    "${CMAKE_SOURCE_DIR}/node_modules/.package-lock.json"
    "${CMAKE_SOURCE_DIR}/vite.config.ts" "${CMAKE_SOURCE_DIR}/tsconfig.json"
    "${CMAKE_SOURCE_DIR}/tools/build-front.mjs" "${VELMORA_VERSION_FILE}"
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
  COMMENT "Building the front end into out/")

set(VELMORA_TABLE "${VELMORA_GEN}/assets.bin")
# Test builds also get tables with a damaged page, without the word list and with a
# damaged home page. One command makes them all, so parallel builds run it once.
set(VELMORA_FAULTS damaged-page nowordlist damaged-home)
set(fault_outputs "")
set(fault_commands "")
if(VELMORA_TESTS)
  set(fault_args_damaged-page --damage /game/car/index.html)
  set(fault_args_nowordlist --omit /englishtopwo.json)
  set(fault_args_damaged-home --damage /index.html)
  foreach(fault IN LISTS VELMORA_FAULTS)
    list(APPEND fault_outputs "${VELMORA_GEN}/${fault}.bin")
    list(APPEND fault_commands COMMAND velmora-pack ${fault_args_${fault}} "${VELMORA_OUT}" "${VELMORA_GEN}/${fault}.bin")
  endforeach()
endif()
add_custom_command(
  OUTPUT "${VELMORA_TABLE}" ${fault_outputs}
  COMMAND velmora-pack "${VELMORA_OUT}" "${VELMORA_TABLE}"
  ${fault_commands}
  DEPENDS "${VELMORA_FRONT_STAMP}" velmora-pack
  COMMENT "Packing out/ into the asset table")
add_custom_target(velmora_table DEPENDS "${VELMORA_TABLE}" ${fault_outputs})

# A one-line page served by the same shell: the floor that start-up is compared with.
set(VELMORA_FLOOR_TABLE "${VELMORA_GEN}/floor.bin")
add_custom_command(
  OUTPUT "${VELMORA_FLOOR_TABLE}"
  COMMAND velmora-pack "${CMAKE_SOURCE_DIR}/bench/floor" "${VELMORA_FLOOR_TABLE}"
  DEPENDS "${CMAKE_SOURCE_DIR}/bench/floor/index.html" velmora-pack)
add_custom_target(velmora_floor_table DEPENDS "${VELMORA_FLOOR_TABLE}")
