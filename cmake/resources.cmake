# Files shipped beside the program and made at build time: the spoken mouse-help texts and the
# reminder chimes in bin/VoiceHelp, and the user manual as a PDF in bin.
# The generator programs go to tools/ in the build folder, not beside the program.

if(NOT TARGET Qt6::Gui)
  find_package(Qt6 REQUIRED COMPONENTS Core Gui)
endif()
if(NOT CMAKE_RUNTIME_OUTPUT_DIRECTORY)
  message(FATAL_ERROR "include resources.cmake after CMAKE_RUNTIME_OUTPUT_DIRECTORY is set")
endif()

set(ponoro_voice_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/VoiceHelp)
set(ponoro_resource_work ${CMAKE_BINARY_DIR}/resources)
# Build-time runs of the generators: a sanitizer build must not fail on the leak check of Qt.
set(ponoro_tool_env ASAN_OPTIONS=detect_leaks=0)

add_executable(help_text_list ${PROJECT_SOURCE_DIR}/tools/help_text_list.cpp
                              ${PROJECT_SOURCE_DIR}/src/core/help_texts.h)
target_include_directories(help_text_list PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(help_text_list PRIVATE Qt6::Core)
set_target_properties(help_text_list PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(ponoro_voice_list ${ponoro_resource_work}/help_texts.tsv)
set(ponoro_voice_stamp ${ponoro_resource_work}/voices.stamp)
add_custom_command(
  OUTPUT ${ponoro_voice_stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ponoro_resource_work}
  COMMAND ${CMAKE_COMMAND} -E env ${ponoro_tool_env} $<TARGET_FILE:help_text_list> ${ponoro_voice_list}
  COMMAND bash ${PROJECT_SOURCE_DIR}/tools/make-voices ${ponoro_voice_list} ${ponoro_voice_dir}
  COMMAND ${CMAKE_COMMAND} -E touch ${ponoro_voice_stamp}
  DEPENDS help_text_list ${PROJECT_SOURCE_DIR}/src/core/help_texts.h
          ${PROJECT_SOURCE_DIR}/tools/make-voices
  COMMENT "Speaking the help texts into VoiceHelp"
  VERBATIM)
add_custom_target(voice_help ALL DEPENDS ${ponoro_voice_stamp})

add_executable(make_manual ${PROJECT_SOURCE_DIR}/tools/make_manual.cpp)
target_link_libraries(make_manual PRIVATE Qt6::Gui)
set_target_properties(make_manual PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(ponoro_manual_pdf "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/【ユーザーマニュアル】ぽのろノクタ管理.pdf")
file(GLOB ponoro_manual_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/manual/*)
add_custom_command(
  OUTPUT ${ponoro_manual_pdf}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${ponoro_tool_env}
          $<TARGET_FILE:make_manual> ${PROJECT_SOURCE_DIR}/resources/manual/manual.html
          ${ponoro_manual_pdf}
  DEPENDS make_manual ${ponoro_manual_sources}
  COMMENT "Laying out the user manual"
  VERBATIM)
add_custom_target(user_manual ALL DEPENDS ${ponoro_manual_pdf})
