// SPDX-License-Identifier: MIT
// What each check procedure prints, written from the report's tables. List
// contents appear where a terminal shows them, between the messages.
#ifndef ZU_TESTS_DRIVER_TRANSCRIPTS_H
#define ZU_TESTS_DRIVER_TRANSCRIPTS_H

#include <string>

namespace zu_driver_test
{

// Each function takes no arguments and returns one complete expected output as a single string, by
// value, so a test can compare it with captured output in one equality check. The run test does
// this with trim_transcript(): it starts the program with its standard output going into a pipe,
// reads the pipe through and requires an exact match. A single changed space or newline in the
// returned text, or in the program's output, therefore fails that test.
std::string trim_transcript();

std::string strlen_transcript();
std::string strdup_transcript();
std::string strcpy_transcript();
std::string strncpy_transcript();
std::string strcat_transcript();
std::string strncat_transcript();
std::string strlcat_transcript();

std::string strchr_transcript();
std::string strrchr_transcript();
std::string strstr_transcript();
std::string strnstr_transcript();
std::string strcmp_transcript();
std::string strncmp_transcript();

std::string strjoin_transcript();
std::string strsplit_transcript();

std::string memset_transcript();
std::string bzero_transcript();
std::string memcpy_transcript();
std::string memccpy_transcript();
std::string memmove_transcript();
std::string memchr_transcript();
std::string memcmp_transcript();

std::string atoi_transcript();
std::string isalpha_transcript();
std::string isdigit_transcript();
std::string isalnum_transcript();
std::string isascii_transcript();
std::string isprint_transcript();
std::string toupper_transcript();
std::string tolower_transcript();
std::string classes_group_transcript();

std::string put_transcript();

std::string lstnew_transcript();
std::string display_transcript();
std::string lstiter_transcript();
std::string mergesort_transcript();

} // namespace zu_driver_test

#endif
