/* SPDX-License-Identifier: MIT */
#error "zu is built here as if valgrind's headers were missing: it must not need them"
