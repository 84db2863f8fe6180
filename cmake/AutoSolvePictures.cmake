# The automatic-solving button picture of every language (wording entry 14), drawn from the
# language's caption into the data directory beside the executables.
add_executable(caption_pictures ${CMAKE_SOURCE_DIR}/tools/caption_pictures/main.cpp
                                ${CMAKE_SOURCE_DIR}/Scripts/frontend/Wording.cpp)
target_include_directories(caption_pictures PRIVATE ${CMAKE_SOURCE_DIR}/Scripts)
target_link_libraries(caption_pictures PRIVATE PkgConfig::SDL2 PkgConfig::FONTCONFIG cw_warnings)

set(CW_AUTO_SOLVING_STAMP ${CMAKE_BINARY_DIR}/generated/auto_solving_pictures.stamp)
add_custom_command(OUTPUT ${CW_AUTO_SOLVING_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CW_DATA_OUT} ${CMAKE_BINARY_DIR}/generated
  COMMAND caption_pictures ${CW_DATA_OUT}
  COMMAND ${CMAKE_COMMAND} -E touch ${CW_AUTO_SOLVING_STAMP}
  DEPENDS caption_pictures ${CMAKE_SOURCE_DIR}/Scripts/frontend/Wording.cpp
  COMMENT "Drawing the automatic-solving button pictures")
add_custom_target(auto_solving_pictures ALL DEPENDS ${CW_AUTO_SOLVING_STAMP})

# The game loads them by name, and the front-end tests look at them.
foreach(target cratewise tests_frontend)
  if(TARGET ${target})
    add_dependencies(${target} auto_solving_pictures)
  endif()
endforeach()
