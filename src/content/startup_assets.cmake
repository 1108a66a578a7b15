# The files of the application folder that start-up loads: the two tables as written, the pictures drawn.
set(startup_code ${ORALNEST_APP_DIR}/qx/tarvexland/code)
set(startup_tables ${startup_code}/proxy/data/library.xml ${startup_code}/libs/img/cover/img.xml)
add_custom_command(OUTPUT ${startup_tables}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/startup_tables/library.xml
            ${startup_code}/proxy/data/library.xml
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/startup_tables/img.xml
            ${startup_code}/libs/img/cover/img.xml
    DEPENDS startup_tables/library.xml startup_tables/img.xml)

oralnest_executable(startup_pictures SOURCES startup_pictures_main.cpp PRIVATE Qt6::Gui)
set(startup_pictures ${startup_code}/libs/img/zimu.png ${startup_code}/libs/img/setIcon.png
                     ${startup_code}/libs/img/unit.png)
foreach(grade 1b 1a 2a 3a 4a 5a 6a)
    list(APPEND startup_pictures ${startup_code}/libs/img/cover/cover_text_${grade}.png
                                 ${startup_code}/libs/img/cover/cover_practice_${grade}.png)
endforeach()
add_custom_command(OUTPUT ${startup_pictures}
    COMMAND startup_pictures ${startup_code}/libs/img
    DEPENDS startup_pictures)

oralnest_assets(startup ${startup_tables} ${startup_pictures})
