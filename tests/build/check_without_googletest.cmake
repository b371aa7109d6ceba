# Configures the project afresh as if GoogleTest were not installed (the README's plain
# "cmake -S . -B build"): the configure must succeed, say that the tests are off, and define no
# test. Input: SOURCE_DIR, WORK_DIR, GENERATOR, GUI.
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}" -G "${GENERATOR}"
                        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON "-DTACHO_BUILD_GUI=${GUI}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the configure without GoogleTest failed (${result}):\n${output}")
endif()
if(NOT output MATCHES "GoogleTest was not found, so the tests are off")
    message(FATAL_ERROR "the configure without GoogleTest did not say that the tests are off:\n${output}")
endif()
if(EXISTS "${WORK_DIR}/CTestTestfile.cmake")
    message(FATAL_ERROR "the configure without GoogleTest still defines tests")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
