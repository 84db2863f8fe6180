# Level thumbnails: the capture scene runs headless on the virtual clock at build time and writes
# data/LevelImages/Level1.png ... Level750.png beside the executable, where the level page loads
# "LevelImages/Level" + n. They are made again whenever a pack text, a sprite or the capture code
# changes, so a fresh build always shows the shipped packs.

set(CW_THUMBNAIL_DIR ${CW_DATA_OUT}/LevelImages)
set(CW_THUMBNAIL_STAMP ${CMAKE_BINARY_DIR}/thumbnails.stamp)
set(CW_THUMBNAIL_SIZE 256x256)

set(CW_THUMBNAIL_INPUTS "")
foreach(pack Entrance Easy Medium Hard Extreme)
  list(APPEND CW_THUMBNAIL_INPUTS ${CMAKE_SOURCE_DIR}/data/${pack}.txt)
endforeach()
file(GLOB CW_THUMBNAIL_ART CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/Sprites/*.svg)
list(APPEND CW_THUMBNAIL_INPUTS ${CW_THUMBNAIL_ART}
     ${CMAKE_SOURCE_DIR}/scenes/CaptureLevelImages.cpp
     ${CMAKE_SOURCE_DIR}/scenes/kit/PlayField.cpp
     ${CMAKE_SOURCE_DIR}/Scripts/tools/captureLevelImage.cpp
     ${CMAKE_SOURCE_DIR}/Scripts/tools/captureLevelImage.h
     ${CMAKE_SOURCE_DIR}/Scripts/play/LevelPlacer.cpp
     ${CMAKE_SOURCE_DIR}/Scripts/play/LevelReading.cpp
     ${CMAKE_SOURCE_DIR}/Scripts/puzzle/LevelLayout.cpp
     ${CMAKE_SOURCE_DIR}/Scripts/puzzle/LevelText.cpp)

# Fails the step unless the directory holds exactly Level1.png ... Level750.png.
set(CW_THUMBNAIL_CHECK ${CMAKE_BINARY_DIR}/generated/ThumbnailsCheck.cmake)
file(WRITE ${CW_THUMBNAIL_CHECK} [=[
file(GLOB pictures RELATIVE ${DIR} ${DIR}/*.png)
list(LENGTH pictures count)
foreach(n RANGE 1 750)
  if(NOT EXISTS ${DIR}/Level${n}.png)
    message(FATAL_ERROR "Thumbnail Level${n}.png was not written (see thumbnails.log)")
  endif()
endforeach()
if(NOT count EQUAL 750)
  message(FATAL_ERROR "Expected 750 thumbnails in ${DIR}, found ${count}")
endif()
]=])

add_custom_command(OUTPUT ${CW_THUMBNAIL_STAMP}
  # Old pictures go first, so nothing outside 1 to 750 is left behind.
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CW_THUMBNAIL_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CW_THUMBNAIL_DIR}
  COMMAND $<TARGET_FILE:cratewise> --headless --scene CaptureLevelImages --screen ${CW_THUMBNAIL_SIZE}
          --data-dir ${CW_THUMBNAIL_DIR} --lang en --seed 1 --option jobs=4 2> ${CMAKE_BINARY_DIR}/thumbnails.log
  COMMAND ${CMAKE_COMMAND} -DDIR=${CW_THUMBNAIL_DIR} -P ${CW_THUMBNAIL_CHECK}
  COMMAND ${CMAKE_COMMAND} -E touch ${CW_THUMBNAIL_STAMP}
  DEPENDS ${CW_THUMBNAIL_INPUTS} ${DATA_STAMP}
  USES_TERMINAL
  COMMENT "Capturing the 750 level thumbnails into data/LevelImages (log: thumbnails.log)"
  VERBATIM)
add_custom_target(cratewise_thumbnails ALL DEPENDS ${CW_THUMBNAIL_STAMP})
add_dependencies(cratewise_thumbnails cratewise cratewise_data)
if(TARGET cratewise_sounds)
  add_dependencies(cratewise_thumbnails cratewise_sounds)
endif()
# The level page's tests and the end-to-end test look at real thumbnails.
foreach(consumer tests_frontend_start)
  if(TARGET ${consumer})
    add_dependencies(${consumer} cratewise_thumbnails)
  endif()
endforeach()
